#pragma once
// Statement texts of the held-up FTO manual update.
#include <string>
#include <string_view>

namespace tavrine::cycle::heldup {

// Held-up FTOs as the window lists them when it opens: dated or flagged unfinished FTOs with
// some open lines, flagged ones with only open lines, and sealed unflagged ones with only open lines.
std::string heldUpFtosOnLoading();
// The list after an update: the first two kinds only.
std::string heldUpFtosAfterUpdate();

std::string serialsOfFto(std::string_view ftoNumber);
std::string openLines(std::string_view msgSerial);

// Settles one open line of the FTO `msgSerial` (never a line of the same reference elsewhere).
// `monthFirstDay` is the processing date as mm/dd/yyyy.
std::string settleLine(std::string_view flag, std::string_view reason, std::string_view monthFirstDay,
                       std::string_view reference, std::string_view msgSerial);

// Closing the FTO, in this order; a header keeps the date, clerk and flag it already had.
std::string formNumberOfLines(std::string_view msgSerial);
std::string stampLines(std::string_view msgSerial);
std::string dateHeader(std::string_view msgSerial, std::string_view monthFirstDay);
std::string formNumberOfHeader(std::string_view msgSerial);
std::string closedByCounter(std::string_view msgSerial, std::string_view clerkName);
std::string flagHeader(std::string_view msgSerial);
std::string stampHeader(std::string_view msgSerial);

}  // namespace tavrine::cycle::heldup
