// The FTO generator: deterministic, exact in size, and every value fits the column it goes into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "db/CreateTable.h"
#include "db/Tables.h"
#include "sibling/Beneficiaries.h"
#include "sibling/FtoGenerator.h"
#include "sibling/StreamedWorld.h"

namespace tavrine::sibling {
namespace {

GeneratorOptions options(std::uint64_t seed, std::size_t lines) {
    GeneratorOptions o;
    o.seed = seed;
    o.lines = lines;
    o.today = sql::DateTime{2026, 3, 2};
    return o;
}

bool sameLines(const GeneratedFtos& a, const GeneratedFtos& b) {
    return std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(), [](const FtoLine& x, const FtoLine& y) {
        return x.msgSerial == y.msgSerial && x.referenceNo == y.referenceNo && x.workerAccount == y.workerAccount &&
               x.amount == y.amount && x.workerName == y.workerName && x.oldFtoNumber == y.oldFtoNumber;
    });
}

TEST(FtoGenerator, SameSeedGivesSameRowsAndAnotherSeedOthers) {
    GeneratedFtos first = generateFtos(options(42, 3000));
    GeneratedFtos again = generateFtos(options(42, 3000));
    GeneratedFtos other = generateFtos(options(43, 3000));

    ASSERT_EQ(first.headers.size(), again.headers.size());
    for (std::size_t i = 0; i < first.headers.size(); ++i) {
        EXPECT_EQ(first.headers[i].msgSerial, again.headers[i].msgSerial);
        EXPECT_EQ(first.headers[i].ftoNumber, again.headers[i].ftoNumber);
        EXPECT_EQ(first.headers[i].amountRecd, again.headers[i].amountRecd);
    }
    EXPECT_TRUE(sameLines(first, again));
    ASSERT_EQ(first.accountMap.size(), again.accountMap.size());
    for (std::size_t i = 0; i < first.accountMap.size(); ++i)
        EXPECT_EQ(first.accountMap[i].coreBankingAccount, again.accountMap[i].coreBankingAccount);
    EXPECT_FALSE(sameLines(first, other));
}

TEST(FtoGenerator, MakesExactlyTheLinesAskedForAndHeadersThatAddUp) {
    for (std::size_t lines : {1u, 7u, 200u, 201u, 25000u}) {
        SCOPED_TRACE(lines);
        GeneratedFtos f = generateFtos(options(5, lines));
        ASSERT_EQ(f.lines.size(), lines);
        std::map<std::string, std::pair<std::int64_t, sql::Decimal>> perFto;
        for (const FtoLine& l : f.lines) {
            auto& [count, sum] = perFto[l.msgSerial];
            ++count;
            sum.scale = 2;
            sum.units += l.amount.rescaled(2).units;
        }
        ASSERT_EQ(perFto.size(), f.headers.size()) << "message serials are unique and every FTO has lines";
        for (const FtoHeader& h : f.headers) {
            EXPECT_EQ(perFto[h.msgSerial].first, h.numberRecd);
            EXPECT_EQ(perFto[h.msgSerial].second, h.amountRecd);
        }
        // Lines come grouped by FTO, in header order.
        std::size_t at = 0;
        for (const FtoHeader& h : f.headers)
            for (std::int64_t i = 0; i < h.numberRecd; ++i) ASSERT_EQ(f.lines[at++].msgSerial, h.msgSerial);
    }
}

TEST(FtoGenerator, FtoNumbersAreSignedAndTheirShortNumbersUnique) {
    GeneratedFtos f = generateFtos(options(9, 20000));
    std::set<std::string> shortNumbers;
    for (const FtoHeader& h : f.headers) {
        std::string prefix = h.ftoNumber.substr(0, 4);
        std::transform(prefix.begin(), prefix.end(), prefix.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(prefix, "sign");
        EXPECT_EQ(h.ftoNumber.substr(h.ftoNumber.size() - 8), "_p2w.xml");
        EXPECT_EQ(shortFtoNumber(h.ftoNumber).size(), 21u);
        shortNumbers.insert(shortFtoNumber(h.ftoNumber));
        ASSERT_EQ(h.msgSerial.size(), 36u);
        EXPECT_TRUE(std::none_of(h.msgSerial.begin(), h.msgSerial.end(), [](unsigned char c) { return std::islower(c); }));
    }
    EXPECT_EQ(shortNumbers.size(), f.headers.size());
    EXPECT_EQ(shortFtoNumber("Sign_MP1722003_060713FTO_89211_p2w.xml"), "0713FTO_89211_p2w.xml");
}

TEST(FtoGenerator, CoversEveryAccountKindAndTheMapMatchesIt) {
    GeneratedFtos f = generateFtos(options(3, 20000));
    std::map<AccountKind, int> kinds;
    std::set<std::string> mappedOld, mappedCore;
    for (const AccountMapping& m : f.accountMap) {
        mappedOld.insert(m.dvAccountNumber);
        mappedCore.insert(m.coreBankingAccount);
        EXPECT_EQ(m.fullAccount.substr(10), m.dvAccountNumber) << "the old account starts at the 11th character";
        EXPECT_EQ(m.fullAccount.substr(0, 8), m.solId);
        EXPECT_EQ(m.productName.substr(0, 2), "SB");
    }
    for (const Beneficiary& b : f.beneficiaries) {
        ++kinds[b.kind];
        switch (b.kind) {
            case AccountKind::Mapped: EXPECT_EQ(b.lineAccount, b.account); break;
            case AccountKind::LeadingZeros: EXPECT_EQ(b.lineAccount, "00" + b.account); break;
            case AccountKind::CoreBankingNumber: EXPECT_TRUE(mappedCore.count(b.lineAccount)); break;
            case AccountKind::Unmapped: EXPECT_FALSE(mappedOld.count(b.account)); break;
        }
        if (b.kind != AccountKind::Unmapped) {
            EXPECT_TRUE(mappedOld.count(b.account));
        }
    }
    for (AccountKind k : {AccountKind::Mapped, AccountKind::LeadingZeros, AccountKind::CoreBankingNumber, AccountKind::Unmapped})
        EXPECT_GT(kinds[k], 0);
}

TEST(FtoGenerator, HasDuplicateReferencesRegeneratedFtosAndUnknownOffices) {
    GeneratedFtos f = generateFtos(options(11, 20000));
    std::map<std::string, std::set<std::string>> ftosOfReference;
    int duplicates = 0, unknown = 0;
    for (const FtoLine& l : f.lines) {
        ftosOfReference[l.referenceNo].insert(l.msgSerial);
        duplicates += l.duplicateReference;
        unknown += l.unknownOffice;
    }
    EXPECT_GT(duplicates, 0);
    EXPECT_GT(unknown, 0);
    std::size_t repeated = std::count_if(ftosOfReference.begin(), ftosOfReference.end(), [](const auto& e) { return e.second.size() > 1; });
    EXPECT_GT(repeated, 0u) << "a repeated reference stands on lines of different FTOs";
    EXPECT_EQ(ftosOfReference.size() + static_cast<std::size_t>(duplicates), f.lines.size())
        << "only the lines marked as duplicates repeat a reference";

    std::set<std::string> regenerated;
    for (const FtoHeader& h : f.headers)
        if (h.regenerated) regenerated.insert(h.msgSerial);
    EXPECT_FALSE(regenerated.empty());
    for (const FtoLine& l : f.lines) {
        bool regen = regenerated.count(l.msgSerial) > 0;
        EXPECT_EQ(!l.oldFtoNumber.empty(), regen);
        EXPECT_EQ(!l.oldReferenceNo.empty(), regen);
    }
}

TEST(FtoGenerator, HistoryIsClosedYesterdayAndLeavesTheOpenFtosAsTheyWere) {
    GeneratorOptions withHistory = options(23, 2000);
    withHistory.archivedLines = 700;
    GeneratedFtos plain = generateFtos(options(23, 2000));
    GeneratedFtos f = generateFtos(withHistory);
    EXPECT_TRUE(sameLines(plain, f));
    ASSERT_EQ(f.archivedLines.size(), 700u);
    EXPECT_TRUE(plain.archivedLines.empty());

    const sql::DateTime yesterday{2026, 3, 1};
    std::set<std::string> openReferences;
    for (const FtoLine& l : f.lines) openReferences.insert(l.referenceNo);
    for (const FtoHeader& h : f.archivedHeaders) {
        ASSERT_TRUE(h.closedOn.has_value());
        EXPECT_EQ(*h.closedOn, yesterday);
        EXPECT_EQ(h.msgSerial2.size(), 36u);
        EXPECT_FALSE(h.regenerated);
    }
    int paid = 0;
    for (const FtoLine& l : f.archivedLines) {
        ASSERT_TRUE(l.flag == "P" || (l.flag == "I" && l.rejectionReason == "Invalid AC Number")) << l.flag;
        paid += l.flag == "P";
        EXPECT_EQ(l.processDate->day, yesterday.day);
        EXPECT_FALSE(openReferences.count(l.referenceNo)) << "history references differ from today's";
        EXPECT_FALSE(l.duplicateReference || l.unknownOffice);
    }
    // Most paid lines were posted in a ledger yesterday; a few were not.
    std::size_t posted = std::count_if(f.ledger.begin(), f.ledger.end(), [&](const LedgerEntry& e) {
        return e.lotdate == yesterday && (e.remarks == "KOLVS - Credit" || e.remarks == "KOLVS - Credit Part2");
    }) - std::count_if(plain.ledger.begin(), plain.ledger.end(), [&](const LedgerEntry& e) {
        return e.remarks == "KOLVS - Credit" || e.remarks == "KOLVS - Credit Part2";
    });
    EXPECT_GT(posted, static_cast<std::size_t>(paid) * 9 / 10);
    EXPECT_LT(posted, static_cast<std::size_t>(paid));
}

// Streamed, today's FTOs and then the archive's arrive in bounded batches of whole FTOs, with the
// ledger postings, and are the very ones the collected generation makes (duplicates included).
TEST(FtoGenerator, InBatchesGivesTheSameLinesAFewFtosAtATime) {
    const GeneratorOptions o = [] {
        GeneratorOptions x = options(7, 6000);
        x.archivedLines = 300;
        return x;
    }();
    const GeneratedFtos whole = generateFtos(o);
    GeneratedFtos streamed;
    std::vector<std::size_t> batchSizes;
    bool archiveBegun = false;
    generateFtosInBatches(
        o,
        [&](const FtoBatch& batch) {
            auto& headers = batch.archived ? streamed.archivedHeaders : streamed.headers;
            auto& lines = batch.archived ? streamed.archivedLines : streamed.lines;
            EXPECT_FALSE(archiveBegun && !batch.archived) << "today's FTOs come first";
            archiveBegun = archiveBegun || batch.archived;
            if (!batch.lines.empty()) {
                EXPECT_EQ(batch.lines.front().msgSerial, batch.headers.front().msgSerial) << "a batch starts a new FTO";
                EXPECT_EQ(batch.lines.back().msgSerial, batch.headers.back().msgSerial) << "and ends one";
            }
            batchSizes.push_back(batch.lines.size());
            headers.insert(headers.end(), batch.headers.begin(), batch.headers.end());
            lines.insert(lines.end(), batch.lines.begin(), batch.lines.end());
            streamed.ledger.insert(streamed.ledger.end(), batch.ledger.begin(), batch.ledger.end());
        },
        1000);
    EXPECT_TRUE(sameLines(whole, streamed));
    EXPECT_GT(std::ranges::count_if(streamed.lines, &FtoLine::duplicateReference), 0);
    EXPECT_GE(batchSizes.size(), 5u);
    for (std::size_t size : batchSizes) EXPECT_LT(size, 1000 + o.maxLinesPerFto);
    ASSERT_EQ(streamed.headers.size(), whole.headers.size());
    for (std::size_t i = 0; i < whole.headers.size(); ++i) EXPECT_EQ(streamed.headers[i].ftoNumber, whole.headers[i].ftoNumber);
    EXPECT_EQ(streamed.ledger.size(), whole.ledger.size());
    EXPECT_EQ(streamed.archivedHeaders.size(), whole.archivedHeaders.size());
    ASSERT_EQ(streamed.archivedLines.size(), whole.archivedLines.size());
    EXPECT_EQ(streamed.archivedLines.back().referenceNo, whole.archivedLines.back().referenceNo);
}

// Made one at a time from their numbers, the beneficiaries are those the whole generation keeps,
// and their accounts, core-banking numbers and CIF IDs never repeat.
TEST(FtoGenerator, BeneficiariesMadeOneByOneAreTheKeptOnesAndUnique) {
    const GeneratorOptions o = options(13, 60000);
    const GeneratedFtos whole = generateFtos(o);
    const Beneficiaries book(o);
    ASSERT_EQ(book.size(), whole.beneficiaries.size());
    std::set<std::string> accounts, coreBanking, cifs;
    for (std::size_t i = 0; i < book.size(); ++i) {
        const Beneficiary b = book.at(i);
        ASSERT_EQ(b.account, whole.beneficiaries[i].account);
        EXPECT_EQ(book.officeOf(i), b.office);
        accounts.insert(b.account);
        coreBanking.insert(b.coreBankingAccount);
        cifs.insert(b.cifId);
    }
    EXPECT_EQ(accounts.size(), book.size());
    EXPECT_EQ(coreBanking.size(), book.size());
    EXPECT_EQ(cifs.size(), book.size());
    EXPECT_GT(std::ranges::count_if(accounts, [](const std::string& a) { return a.size() == 10; }), 0);

    // Past a million beneficiaries the 7-digit accounts run out and every further one has 10 digits.
    GeneratorOptions huge = o;
    huge.lines = 3'300'000;
    const Beneficiaries large(huge);
    EXPECT_EQ(large.at(1'000'000).account.size(), 10u);
    EXPECT_NE(large.at(1'000'000).account, large.at(1'000'001).account);
}

// An FTO pays mostly one village's workers, at that village's office, and a village's accounts are
// numbered together: what keeps a day's lines of one upload file near each other in the tables.
TEST(FtoGenerator, AnFtoPaysMostlyOneVillageWhoseAccountsAreNumberedTogether) {
    const GeneratorOptions o = options(21, 60000);
    const GeneratedFtos f = generateFtos(o);
    const Beneficiaries book(o);
    std::map<std::string, std::size_t> numberOf;
    for (std::size_t i = 0; i < book.size(); ++i) numberOf.emplace(book.at(i).lineAccount, i);

    std::map<std::string, std::map<std::size_t, std::size_t>> villagesOfFto;
    for (const FtoLine& l : f.lines) ++villagesOfFto[l.msgSerial][book.villageOf(numberOf.at(l.workerAccount))];
    std::size_t lines = 0, fromTheMainVillage = 0;
    for (const auto& [fto, villages] : villagesOfFto) {
        std::size_t most = 0;
        for (const auto& [village, count] : villages) {
            lines += count;
            most = std::max(most, count);
        }
        fromTheMainVillage += most;
    }
    EXPECT_GT(fromTheMainVillage * 100, lines * 90);

    for (std::size_t v = 0; v < book.villages(); ++v) {
        const std::size_t first = book.villageFirst(v);
        for (std::size_t n = first; n < first + book.villageCount(v); ++n) ASSERT_EQ(book.officeOf(n), book.officeOf(first));
    }
    // Core-banking numbers follow the beneficiaries' numbers.
    for (std::size_t n = 1; n < book.size(); ++n) ASSERT_LT(book.at(n - 1).coreBankingAccount, book.at(n).coreBankingAccount);
}

// A value longer than its column makes the server refuse the whole insert.
TEST(FtoGenerator, EveryValueFitsItsColumn) {
    GeneratedFtos f = generateFtos(options(17, 20000));
    auto width = [](const db::TableDef& t, std::string_view column) {
        return static_cast<std::size_t>(db::characterLength(t.column(column)->type));
    };
    using db::tables::FilesReceived;
    using db::tables::Tavrinemaster;
    using db::tables::WorkerRecords;
    for (const FtoHeader& h : f.headers) {
        EXPECT_LE(h.agencyName.size(), width(FilesReceived, "AgencyName"));
        EXPECT_LE(h.ftoNumber.size(), width(FilesReceived, "FTONumber"));
        EXPECT_LE(h.drName.size(), width(FilesReceived, "DrName"));
        EXPECT_LE(h.drBBan.size(), width(FilesReceived, "DrBBan"));
        EXPECT_LE(h.drBicfi.size(), width(FilesReceived, "DrBICFI"));
        EXPECT_LE(h.drBranchId.size(), width(FilesReceived, "DrBranchId"));
    }
    for (const FtoLine& l : f.lines) {
        EXPECT_EQ(l.transDate.size(), width(WorkerRecords, "TransDate"));
        EXPECT_LE(l.referenceNo.size(), width(WorkerRecords, "ReferenceNo"));
        EXPECT_LE(l.workerName.size(), width(WorkerRecords, "WorkerName"));
        EXPECT_LE(l.pocode.size(), width(WorkerRecords, "pocode"));
        EXPECT_LE(l.poname.size(), width(WorkerRecords, "Poname"));
        EXPECT_LE(l.address.size(), width(WorkerRecords, "Address"));
        EXPECT_LE(l.workerAccount.size(), width(WorkerRecords, "WorkerAccount"));
        EXPECT_LE(l.sopincode.size(), width(WorkerRecords, "sopincode"));
        EXPECT_LE(l.oldFtoNumber.size(), width(WorkerRecords, "OldFTONumber"));
        EXPECT_LE(l.oldReferenceNo.size(), width(WorkerRecords, "OldReferenceNo"));
    }
    for (const AccountMapping& m : f.accountMap) {
        EXPECT_LE(m.dvAccountNumber.size(), width(Tavrinemaster, "DV_Account_Number"));
        EXPECT_LE(m.fullAccount.size(), width(Tavrinemaster, "F_DV_Account_Number"));
        EXPECT_EQ(m.coreBankingAccount.size(), width(Tavrinemaster, "Tavrine_Account_Number"));
        EXPECT_EQ(m.cifId.size(), width(Tavrinemaster, "CIF_ID"));
        EXPECT_LE(m.productName.size(), width(Tavrinemaster, "Product_Name"));
        EXPECT_LE(m.productType.size(), width(Tavrinemaster, "Product_Type"));
        EXPECT_EQ(m.solId.size(), width(Tavrinemaster, "SOL_ID"));
        EXPECT_LE(m.holderName.size(), width(Tavrinemaster, "HolderName"));
    }
}

}  // namespace
}  // namespace tavrine::sibling
