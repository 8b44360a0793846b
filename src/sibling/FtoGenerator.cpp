#include "sibling/FtoGenerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "common/Dates.h"
#include "sibling/Beneficiaries.h"
#include "sibling/Random.h"
#include "sibling/StreamedWorld.h"
#include "sibling/ZeroPadded.h"
#include "text/Hex.h"

namespace tavrine::sibling {
namespace {

constexpr std::array<std::string_view, 4> kStates{"MP", "MH", "CG", "RJ"};

std::string guidFrom(Random& random) {
    std::string out;
    std::uint64_t a = random.next(), b = random.next();
    for (int i = 0; i < 32; ++i) {
        std::uint64_t word = i < 16 ? a : b;
        out += text::hexDigit(static_cast<unsigned>(word >> (4 * (i % 16))));
        if (i == 7 || i == 11 || i == 15 || i == 19) out += '-';
    }
    out[14] = '4';  // version 4 form, as a server's NEWID() gives
    return out;
}

class Generator {
public:
    explicit Generator(const GeneratorOptions& options, const FtoBatchSink* sink = nullptr, std::size_t batchLines = 0)
        : options_(options), beneficiaries_(options), random_(options.seed * 0x2545F4914F6CDD1Dull + 7), sink_(sink),
          batchLines_(batchLines) {
        out_.offices = options_.offices;
        today_ = dateOnly(options_.today);
    }

    GeneratedFtos run() {
        if (!sink_) {
            out_.beneficiaries.reserve(beneficiaries_.size());
            for (std::size_t i = 0; i < beneficiaries_.size(); ++i) {
                out_.beneficiaries.push_back(beneficiaries_.at(i));
                if (auto mapping = beneficiaries_.mapping(out_.beneficiaries.back())) out_.accountMap.push_back(std::move(*mapping));
            }
        }
        makeFtos(options_.lines, today_, false, out_.headers, out_.lines);
        makeLedger();
        if (sink_) send(false, out_.headers, out_.lines);
        if (options_.archivedLines > 0) {
            // A stream of its own, so that the open FTOs are the same with or without history.
            random_ = Random(options_.seed * 0x9E3779B97F4A7C15ull + 11);
            makeFtos(options_.archivedLines, addDays(today_, -3), true, out_.archivedHeaders, out_.archivedLines);
            if (sink_) send(true, out_.archivedHeaders, out_.archivedLines);
        }
        return std::move(out_);
    }

private:
    // Hands what waits to the sink and forgets it.
    void send(bool archived, std::vector<FtoHeader>& headers, std::vector<FtoLine>& lines) {
        if (headers.empty() && lines.empty() && out_.ledger.empty()) return;
        (*sink_)(FtoBatch{archived, headers, lines, out_.ledger});
        headers.clear();
        lines.clear();
        out_.ledger.clear();
    }

    std::string ftoNumber(const std::string& agency, const sql::DateTime& date) {
        std::string prefix = random_.chance(300) ? "sign_" : "Sign_";
        return prefix + agency + "_" + shortDayStamp(date) + "FTO_" + zeroPadded(++ftoSerial_, 6) + "_p2w.xml";
    }

    // FTOs with `lineCount` lines received up to two days before `receivedBase`. History FTOs
    // were processed and closed yesterday; they carry no duplicates, regenerations or unknown
    // offices.
    void makeFtos(std::size_t lineCount, const sql::DateTime& receivedBase, bool history, std::vector<FtoHeader>& headers,
                  std::vector<FtoLine>& lines) {
        std::size_t remaining = lineCount;
        const std::size_t maxPerFto = std::max<std::size_t>(1, options_.maxLinesPerFto);
        const sql::DateTime yesterday = addDays(today_, -1);
        lines.reserve(sink_ ? std::min(lineCount, batchLines_ + maxPerFto) : lineCount);
        if (ftoSerial_ == 0) {
            ftoSerial_ = static_cast<std::uint64_t>(random_.between(100000, 600000));
            referenceSerial_ = static_cast<std::uint64_t>(random_.between(1, 999)) * 1000000;
            firstSerial_ = referenceSerial_ + 1;
        }
        int minuteOfDay = 9 * 60;
        while (remaining > 0) {
            std::size_t count = std::min<std::size_t>(remaining, static_cast<std::size_t>(random_.between(1, static_cast<std::int64_t>(maxPerFto))));
            remaining -= count;

            FtoHeader h;
            std::string agency = std::string(random_.pick(kStates)) + zeroPadded(static_cast<std::uint64_t>(random_.between(1000000, 9999999)), 7);
            const std::size_t homeVillage = static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(beneficiaries_.villages()) - 1));
            const std::string village(villageName(homeVillage));
            sql::DateTime received = addDays(receivedBase, -static_cast<int>(random_.between(0, 2)));
            minuteOfDay = (minuteOfDay + 1) % (24 * 60);
            h.tdate = withTime(received, minuteOfDay / 60, minuteOfDay % 60, static_cast<int>(random_.between(0, 59)));
            h.tdate2 = addDays(received, -static_cast<int>(random_.between(1, 5)));
            h.msgSerial = guidFrom(random_);
            h.rcdChk = random_.between(-2147483647, 2147483647);
            h.agencyName = "GRAM PANCHAYAT " + village;
            h.ftoNumber = ftoNumber(agency, h.tdate2);
            if (random_.chance(750)) {
                h.drName = "PROGRAMME OFFICER " + village;
                h.drBBan = random_.digits(15);
                h.drBicfi = "SBIN0" + random_.digits(4);
                h.drBranchId = "SBIN0" + random_.digits(6);
            }
            h.regenerated = !history && random_.chance(options_.regeneratedPerMille);
            if (history) {
                h.closedOn = yesterday;
                h.msgSerial2 = guidFrom(random_);
                h.clerkName = "RAMESH KUMAR";
            }
            std::string oldFto = h.regenerated ? ftoNumber(agency, addDays(h.tdate2, -static_cast<int>(random_.between(20, 90)))) : "";

            const std::size_t firstLine = todaysLines_;
            if (!history) {
                agencies_.push_back(agency);
                ftoFirstLines_.push_back(todaysLines_);
            }
            for (std::size_t i = 0; i < count; ++i) {
                FtoLine line;
                line.msgSerial = h.msgSerial;
                line.transDate = dayFirst(h.tdate2);
                const Beneficiary b = pickBeneficiary(homeVillage);
                const Office& office = out_.offices[b.office];
                line.workerName = b.name;
                line.address = b.address;
                line.workerAccount = b.lineAccount;
                line.pocode = office.pocode;
                line.poname = office.poname;
                line.sopincode = office.pincode;
                if (!history && random_.chance(options_.unknownOfficePerMille)) {
                    line.unknownOffice = true;
                    line.pocode = "46299901";
                    line.poname = "RAJGARH S.O";
                    line.sopincode = "462999";
                }
                line.referenceNo = agency + zeroPadded(++referenceSerial_, 9);
                if (!history && firstLine > 0 && random_.chance(options_.duplicatePerMille)) {
                    const std::size_t earlier = static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(firstLine) - 1));
                    const LineReference reference = referenceOf(earlier);
                    line.referenceNo = agencies_[reference.agency] + zeroPadded(reference.serial, 9);
                    line.duplicateReference = true;
                    repeated_.emplace(todaysLines_, reference);
                }
                if (!history) ++todaysLines_;
                std::int64_t days = random_.between(1, 14);
                std::int64_t paise = days * 20400 + (random_.chance(100) ? 50 : 0);
                line.amount = sql::Decimal{paise, 2};
                if (h.regenerated) {
                    line.oldFtoNumber = oldFto;
                    line.oldReferenceNo = agency + zeroPadded(static_cast<std::uint64_t>(random_.between(1, 999999999)), 9);
                }
                if (history) closeLine(line, b, office, yesterday);
                h.amountRecd.units += line.amount.units;
                lines.push_back(std::move(line));
            }
            h.numberRecd = static_cast<std::int64_t>(count);
            headers.push_back(std::move(h));
            if (sink_ && lines.size() >= batchLines_) send(history, headers, lines);
        }
    }

    // A line processed yesterday: paid, or rejected when the bank did not map the account.
    // The savings system then posted the paid line in the office's ledger, now and then not.
    void closeLine(FtoLine& line, const Beneficiary& b, const Office& office, const sql::DateTime& day) {
        line.processDate = withTime(day, 15, 30, 0);
        if (b.kind == AccountKind::Unmapped) {
            line.flag = "I";
            line.rejectionReason = "Invalid AC Number";
            return;
        }
        line.flag = "P";
        if (random_.chance(20)) return;
        LedgerEntry e;
        e.acctno = b.account;
        e.amount = line.amount;
        e.lotdate = day;
        e.pocode = office.pocode;
        e.database = office.isHead() ? "post" : office.dbname;
        e.remarks = office.isHead() ? "KOLVS - Credit" : "KOLVS - Credit Part2";
        e.transtype = office.isHead() ? "DP" : "DN";
        out_.ledger.push_back(std::move(e));
    }

    std::size_t anyBeneficiary() {
        return static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(beneficiaries_.size()) - 1));
    }

    Beneficiary pickBeneficiary(std::size_t homeVillage) {
        // An FTO pays the workers of one gram panchayat (in a small world, of a few neighbouring
        // villages), now and then one from elsewhere.
        constexpr std::size_t kSmallestPanchayat = 50;
        if (random_.chance(950)) {
            const std::size_t span = std::min(beneficiaries_.size(), std::max(beneficiaries_.villageCount(homeVillage), kSmallestPanchayat));
            const auto offset = static_cast<std::size_t>(random_.between(0, static_cast<std::int64_t>(span) - 1));
            return beneficiaries_.at((beneficiaries_.villageFirst(homeVillage) + offset) % beneficiaries_.size());
        }
        return beneficiaries_.at(anyBeneficiary());
    }

    void makeLedger() {
        // Yesterday's postings: scheme credits at the head office and in the sub offices' own
        // ledgers, and ordinary deposits.
        const sql::DateTime yesterday = addDays(today_, -1);
        std::size_t entries = std::min<std::size_t>(2000, beneficiaries_.size() / 5 + 1);
        for (std::size_t i = 0; i < entries; ++i) {
            const Beneficiary b = beneficiaries_.at(anyBeneficiary());
            const Office& office = out_.offices[b.office];
            LedgerEntry e;
            e.acctno = b.account;
            e.lotdate = yesterday;
            e.pocode = office.pocode;
            e.amount = sql::Decimal{random_.between(1, 14) * 20400, 2};
            if (random_.chance(200)) {
                e.remarks = "CASH DEPOSIT";
                e.transtype = "DP";
                e.amount = sql::Decimal{random_.between(1, 50) * 10000, 2};
                e.database = office.isHead() ? "post" : office.dbname;
            } else if (office.isHead()) {
                e.remarks = "KOLVS - Credit";
                e.transtype = "DP";
                e.database = "post";
            } else {
                e.remarks = "KOLVS - Credit Part2";
                e.transtype = "DN";
                e.database = office.dbname;
            }
            out_.ledger.push_back(std::move(e));
        }
    }

    // The reference a line of today's FTOs carries, so that a later duplicate can repeat it without
    // the lines being kept: its FTO's agency and its own serial, unless it repeats an earlier one.
    struct LineReference {
        std::size_t agency;  // index into agencies_
        std::uint64_t serial;
    };

    LineReference referenceOf(std::size_t line) const {
        if (auto it = repeated_.find(line); it != repeated_.end()) return it->second;
        const auto fto = std::ranges::upper_bound(ftoFirstLines_, line) - ftoFirstLines_.begin() - 1;
        return {static_cast<std::size_t>(fto), firstSerial_ + line};
    }

    GeneratorOptions options_;
    Beneficiaries beneficiaries_;
    Random random_;
    const FtoBatchSink* sink_;
    std::size_t batchLines_;
    std::vector<std::string> agencies_;        // of today's FTOs, in order
    std::vector<std::size_t> ftoFirstLines_;   // the number of each of today's FTOs' first line
    std::unordered_map<std::size_t, LineReference> repeated_;  // today's lines that repeat a reference
    std::size_t todaysLines_ = 0;
    sql::DateTime today_;
    GeneratedFtos out_;
    std::uint64_t ftoSerial_ = 0;
    std::uint64_t referenceSerial_ = 0;
    std::uint64_t firstSerial_ = 0;  // today's first line's
};

}  // namespace

GeneratedFtos generateFtos(const GeneratorOptions& options) { return Generator(options).run(); }

void generateFtosInBatches(const GeneratorOptions& options, const FtoBatchSink& sink, std::size_t batchLines) {
    Generator(options, &sink, std::max<std::size_t>(1, batchLines)).run();
}

std::string shortFtoNumber(const std::string& ftoNumber) {
    return ftoNumber.size() < 18 ? std::string() : ftoNumber.substr(17, 21);
}

}  // namespace tavrine::sibling
