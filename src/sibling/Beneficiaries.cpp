#include "sibling/Beneficiaries.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "sibling/Random.h"
#include "sibling/ZeroPadded.h"

namespace tavrine::sibling {
namespace {

constexpr std::array<std::string_view, 24> kFirstNames{
    "RAMESH", "SITA", "MOHAN", "GEETA", "SURESH", "LAXMI", "RAJU", "KAMLA", "DINESH", "SUNITA", "MUKESH", "PARVATI",
    "ANIL", "SAVITRI", "VIJAY", "REKHA", "GANESH", "MEERA", "HARI", "RADHA", "SANJAY", "USHA", "PRAKASH", "JOSEPH"};
constexpr std::array<std::string_view, 20> kLastNames{
    "PATEL", "YADAV", "SINGH", "KUMAR", "MEENA", "AHIRWAR", "KUSHWAHA", "VERMA", "SAHU", "BAIGA",
    "GOND", "D'SOUZA", "THAKUR", "RATHORE", "LODHI", "PAL", "DHURVE", "MARAVI", "D'CRUZ", "UIKEY"};
constexpr std::array<std::string_view, 16> kVillages{
    "AMLAI", "BARKHEDA", "CHANDPUR", "DEVRI", "GHATIA", "HARDUA", "JAMUNIA", "KHAIRI",
    "LALPUR", "MAHUA", "NANDNI", "PIPARIYA", "RAMPURA", "SEMRI", "TEKAPAR", "USRAI"};

constexpr std::uint64_t power10(int digits) {
    std::uint64_t p = 1;
    for (int i = 0; i < digits; ++i) p *= 10;
    return p;
}

// `number` spread over [0, 10^digits) one to one: a multiplier prime to 10 and an offset from the
// seed. Both stay small enough that the product cannot overflow for any number below 10^9.
std::string scattered(std::uint64_t number, std::uint64_t seed, int digits) {
    const std::uint64_t range = power10(digits);
    return zeroPadded((number * 7919 + seed % range) % range, digits);
}

// `number` counted on from an offset taken from the seed, so that neighbours get neighbouring
// numbers; one to one below 10^digits (the offset stays under a tenth of the range).
std::string sequential(std::uint64_t number, std::uint64_t seed, int digits) {
    const std::uint64_t range = power10(digits);
    return zeroPadded((number + seed % (range / 10)) % range, digits);
}

// A village's size: a thousand beneficiaries in a large world; in a small one a few, so that every
// office still has some.
constexpr std::size_t kLargestVillage = 1000;
constexpr std::size_t kSmallestVillage = 1;

// Old accounts of 7 digits ("3" and six) number a million; past that every account has 10.
constexpr std::uint64_t kShortAccounts = 1000000;

}  // namespace

std::string_view villageName(std::size_t village) { return kVillages[village % kVillages.size()]; }

Beneficiaries::Beneficiaries(const GeneratorOptions& options)
    : options_(options), count_(std::max<std::size_t>(10, options.lines / 3)) {
    if (options_.offices.empty()) throw std::invalid_argument("the FTO generator needs at least one office");
    villageSize_ = std::clamp<std::size_t>(count_ / 200, kSmallestVillage, kLargestVillage);
    head_ = static_cast<std::size_t>(std::ranges::find_if(options_.offices, &Office::isHead) - options_.offices.begin());
}

std::uint64_t Beneficiaries::streamSeed(std::size_t number) const {
    return (options_.seed * 0xD1B54A32D192ED03ull) ^ (static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ull + 3);
}

namespace {

std::size_t drawOffice(Random& random, const std::vector<Office>& offices, std::size_t head) {
    const bool atHead = head < offices.size() && (offices.size() == 1 || random.chance(400));
    return atHead ? head : static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(offices.size()) - 1));
}

}  // namespace

std::size_t Beneficiaries::villageOffice(std::size_t village) const {
    Random random(streamSeed(village) ^ 0x5851F42D4C957F2Dull);
    return drawOffice(random, options_.offices, head_);
}

std::size_t Beneficiaries::villageCount(std::size_t village) const {
    const std::size_t first = villageFirst(village);
    return first >= count_ ? 0 : std::min(villageSize_, count_ - first);
}

Beneficiary Beneficiaries::at(std::size_t number) const {
    Random random(streamSeed(number));
    Beneficiary b;
    b.office = officeOf(number);
    const Office& office = options_.offices[b.office];
    if (!office.branchOffices.empty() && random.chance(500)) b.branchOffice = random.pick(office.branchOffices);
    // Most old accounts have 7 digits; a few older ones have 10.
    const std::uint64_t n = number;
    const std::uint64_t seed = options_.seed;
    const bool longAccount = random.chance(50) || n >= kShortAccounts;
    b.account = longAccount ? "1" + scattered(n, seed * 31 + 1, 9) : "3" + sequential(n, seed * 37 + 2, 6);
    b.name = std::string(random.pick(kFirstNames)) + " " + std::string(random.pick(kLastNames));
    b.address = "VILL. " + std::string(villageName(villageOf(number))) + ", PO " + office.poname + " " + office.pincode;
    b.coreBankingAccount = "30" + sequential(n, seed * 41 + 3, 8);
    b.cifId = "5" + scattered(n, seed * 43 + 4, 8);
    int roll = static_cast<int>(random.between(0, 999));
    if (roll < options_.unmappedPerMille) b.kind = AccountKind::Unmapped;
    else if ((roll -= options_.unmappedPerMille) < options_.leadingZerosPerMille) b.kind = AccountKind::LeadingZeros;
    else if ((roll -= options_.leadingZerosPerMille) < options_.coreBankingPerMille) b.kind = AccountKind::CoreBankingNumber;
    switch (b.kind) {
        case AccountKind::LeadingZeros: b.lineAccount = "00" + b.account; break;
        case AccountKind::CoreBankingNumber: b.lineAccount = b.coreBankingAccount; break;
        default: b.lineAccount = b.account; break;
    }
    return b;
}

std::optional<AccountMapping> Beneficiaries::mapping(const Beneficiary& b) const {
    if (b.kind == AccountKind::Unmapped) return std::nullopt;
    const Office& office = options_.offices[b.office];
    return AccountMapping{office.solId + "SB" + b.account, b.account, b.coreBankingAccount, b.cifId, "SBGEN", "SBA",
                          office.solId, b.name};
}

}  // namespace tavrine::sibling
