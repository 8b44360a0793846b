#include "app/shell/WindowCatalogue.h"

namespace tavrine::app {

WindowCatalogue& WindowCatalogue::add(std::string windowName, WindowFactory factory) {
    factories_.insert_or_assign(std::move(windowName), std::move(factory));
    return *this;
}

const WindowFactory* WindowCatalogue::find(std::string_view windowName) const {
    const auto found = factories_.find(windowName);
    return found == factories_.end() ? nullptr : &found->second;
}

const WindowCatalogue& WindowCatalogue::none() {
    static const WindowCatalogue empty;
    return empty;
}

}  // namespace tavrine::app
