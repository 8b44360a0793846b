#include "reports/websites/WebsiteStatements.h"

#include "sql/Quote.h"

namespace tavrine::reports::websites {

namespace {

std::string numberOrNull(const std::optional<sql::Decimal>& value) { return value ? value->toText() : "NULL"; }

std::string rows(std::size_t first, std::size_t count, std::size_t size, const auto& row) {
    std::string values;
    for (std::size_t i = first; i < first + count && i < size; ++i) values += (values.empty() ? "" : ",") + row(i);
    return values;
}

}  // namespace

std::string clearZalList() { return "delete kolvazal.dbo.Ftozalcompare"; }

std::string clearKolvaList() { return "delete from kolvazal.dbo.FTOKOLVACompare"; }

std::string insertZal(const std::vector<ZalFto>& ftos, std::size_t first, std::size_t count) {
    return "insert into kolvazal.dbo.Ftozalcompare values" + rows(first, count, ftos.size(), [&](std::size_t i) {
               const ZalFto& f = ftos[i];
               return "(" + sql::quoted(f.date) + "," + (f.secondDate ? sql::quoted(*f.secondDate) : "null") + "," +
                      sql::quoted(f.number) + "," + sql::quoted(f.serial) + ")";
           });
}

std::string insertKolva(const std::vector<KolvaFto>& ftos, std::size_t first, std::size_t count) {
    return "insert into kolvazal.dbo.FTOKOLVACompare values " + rows(first, count, ftos.size(), [&](std::size_t i) {
               const KolvaFto& f = ftos[i];
               return "(" + numberOrNull(f.serialNumber) + "," + sql::quoted(f.number) + "," + sql::quoted(f.agency) + "," +
                      numberOrNull(f.lines) + "," + numberOrNull(f.amount) + ")";
           });
}

std::string zalNotReceived() {
    return "select tdate,ftonumber from kolvazal.dbo.Ftozalcompare z where not exists (select tdate,FTOnumber from "
           "kolvazal.dbo.filesreceived f where f.ftonumber = ltrim(rtrim(z.ftonumber)) and f.msgserial = "
           "ltrim(rtrim(z.msgserial)))";
}

std::string kolvaNotReceived() {
    return "select ftonumber,nos,amount from kolvazal.dbo.Ftokolvacompare k where po = 'Post Office' and not exists "
           "(select tdate,FTOnumber from kolvazal.dbo.filesreceived f where f.ftonumber = ltrim(rtrim(k.ftonumber)))";
}

std::string kolvaNotOnZal() {
    return "select ftonumber,nos,amount from kolvazal.dbo.Ftokolvacompare k where po = 'Post Office' and not exists "
           "(select ftonumber from kolvazal.dbo.ftozalcompare z where z.ftonumber = ltrim(rtrim(k.ftonumber)))";
}

}  // namespace tavrine::reports::websites
