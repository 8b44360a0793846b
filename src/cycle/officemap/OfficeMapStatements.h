#pragma once
// The statements of the office mapping window, with their values quoted.
#include <string>
#include <string_view>

namespace tavrine::cycle::officemap {

// Offices loaded by the office refill and not mapped yet, as the window loads them.
std::string unmappedOffices();
// The same list as it is read again after an update.
std::string unmappedOfficesAfterUpdate();
std::string officeDetails(std::string_view officeName);
std::string officeCodeAndDatabase(std::string_view officeName);
std::string headOfficeStatus();
std::string officeNameOfCode(std::string_view officeCode);
std::string mappedHeadOffice();
// Maps the office with that code, never every office that shares its name.
std::string setSolId(std::string_view officeCode, std::string_view solId);

}  // namespace tavrine::cycle::officemap
