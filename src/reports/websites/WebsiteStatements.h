#pragma once
// The statements of the website comparison. Every imported value is quoted here.
#include <string>
#include <vector>

#include "reports/websites/WebsiteLists.h"

namespace tavrine::reports::websites {

std::string clearZalList();
std::string clearKolvaList();
// One insert of several rows (at most kRowsPerInsert).
inline constexpr std::size_t kRowsPerInsert = 200;
std::string insertZal(const std::vector<ZalFto>& ftos, std::size_t first, std::size_t count);
std::string insertKolva(const std::vector<KolvaFto>& ftos, std::size_t first, std::size_t count);

// The money-order list's FTOs the office has not received (number and serial, both trimmed).
std::string zalNotReceived();
// The scheme's post-office FTOs the office has not received, and those the money-order list lacks.
std::string kolvaNotReceived();
std::string kolvaNotOnZal();

}  // namespace tavrine::reports::websites
