#pragma once
// The statements of the manual-payment XML window, one function each, values quoted.
#include <chrono>
#include <string>
#include <string_view>

namespace tavrine::exchange::manualpay {

std::string xmlTrayTableExists();
std::string createXmlTrayTable();
std::string manualPayTableExists();
std::string createManualPayTable();
std::string manualPayKeyAdded();
std::string reportedFtosLeaveXmlTray();

std::string xmlTray();
std::string processedTray(std::chrono::year_month_day from, std::chrono::year_month_day to);
std::string processedTraySearch(std::string_view text);
// FTO numbers and serials of every FTO a tray may offer, for the moves' lookups.
std::string processedSerials();
std::string xmlTraySerials();
std::string ftosIntoXmlTray(std::string_view serials);
std::string ftosOutOfXmlTray(std::string_view serials);

std::string officeCode();
std::string linesRecorded();
std::string operatorStamped(std::string_view operatorName);
std::string generationDateStamped(std::chrono::year_month_day day);
std::string linesOfGenerationDate(std::chrono::year_month_day day);
std::string xmlTrayEmptied();

}  // namespace tavrine::exchange::manualpay
