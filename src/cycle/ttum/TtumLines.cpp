#include "cycle/ttum/TtumLines.h"

#include <fstream>

#include "common/Text.h"
#include "cycle/ttum/TtumFile.h"

namespace tavrine::cycle::ttum {

std::filesystem::path writeTtumFile(const std::filesystem::path& folder, std::string_view headOfficeSolId,
                                    std::int64_t fileNumber, std::chrono::year_month_day extractionDate,
                                    sql::ResultSet& lines, TtumFileSet& set, std::string_view timeStamp) {
    if (!lines.next()) {
        const auto path = folder / ttumFileName(headOfficeSolId, fileNumber, extractionDate, timeStamp);
        const auto part = std::filesystem::path(path.string() + ".part");
        std::ofstream empty(part, std::ios::binary | std::ios::trunc);
        if (!empty) throw TtumFileError("Cannot create " + part.string());
        set.add(part, path);
        return path;
    }
    TtumFileWriter file(folder, headOfficeSolId, fileNumber, extractionDate, timeStamp);
    do {
        const std::string flag = trimmed(lines.at(3).toText());
        file.credit(TtumEntry{
            .account = lines.at(0).toText(),
            .solId = lines.at(2).toText(),
            .flag = flag.empty() ? 'C' : flag.front(),
            .amount = lines.at(4).toDecimal(),
            .narration = firstCharacters(lines.at(5).toText(), kNarrationWidth),
        });
    } while (lines.next());
    set.add(file.complete(), file.path());
    return file.path();
}

}  // namespace tavrine::cycle::ttum
