#include "app/shell/MenuWindows.h"

#include <map>

namespace tavrine::app {

namespace {

std::map<std::string, WindowFactory, std::less<>>& factories() {
    static std::map<std::string, WindowFactory, std::less<>> all;
    return all;
}

}  // namespace

void registerMenuWindow(std::string windowName, WindowFactory factory) {
    factories()[std::move(windowName)] = std::move(factory);
}

const WindowFactory* menuWindow(std::string_view windowName) {
    const auto found = factories().find(windowName);
    return found == factories().end() ? nullptr : &found->second;
}

}  // namespace tavrine::app
