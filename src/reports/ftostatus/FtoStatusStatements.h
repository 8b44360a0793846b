#pragma once
// The statements of the FTO status windows: the FTO headers found by the window's search value
// (main tables and backup tray), and the payment lines of those FTOs, each with its integrity
// stamp recomputed by the server next to the stored one.
#include <string>
#include <string_view>

namespace tavrine::reports::ftostatus {

// How a window finds its FTOs.
enum class Search {
    FtoNumber,      // the exact FTO number
    MessageSerial,  // the FTO's message serial
    PartOfNumber,   // part of the FTO number, as a bank statement prints it
};

// Header rows: tdate2, ftonumber, numberrecd, amountrecd, dateupd, flag, msgserial2, updchk,
// upchknew (and msgserial when found by FTO number).
std::string headerQuery(Search search, std::string_view value);

// Line rows: poname, workeraccount, workername, referenceno, amount, flag, formno, updatechk,
// processdate, updatenew. Of one FTO by its message serial, or of every FTO whose number holds
// `value` (PartOfNumber).
std::string lineQuery(Search search, std::string_view value);

}  // namespace tavrine::reports::ftostatus
