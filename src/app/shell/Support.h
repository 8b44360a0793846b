#pragma once
// Where an office sends its database copy when FTOs show as pending in the sibling system
// although they were already posted there.
#include <string_view>

namespace tavrine::app {

inline constexpr std::string_view kSupportMailbox = "bridge.support@dorvanipost.example";

}  // namespace tavrine::app
