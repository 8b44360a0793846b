#pragma once
// The generated world's beneficiaries, each made from the seed and its own number alone: a large
// world need not keep them, the FTO lines, the account map and the sibling's registers make the
// one they need when they need it. Accounts, core-banking numbers and CIF IDs are unique because
// each is a one-to-one function of the beneficiary's number.
//
// Beneficiaries live in villages: runs of consecutive numbers, each village banking at one office.
// Accounts and core-banking numbers follow the numbers, as an office opens a village's accounts
// together and the bank numbered them in that order when it took them over; an FTO pays mostly the
// workers of one village.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sibling/FtoGenerator.h"

namespace tavrine::sibling {

// The name of village number `village` (names repeat across a large world, as they do in a country).
std::string_view villageName(std::size_t village);

class Beneficiaries {
public:
    // Throws std::invalid_argument without offices.
    explicit Beneficiaries(const GeneratorOptions& options);

    std::size_t size() const { return count_; }
    Beneficiary at(std::size_t number) const;
    // The office index of beneficiary `number`, without making the rest of it.
    std::size_t officeOf(std::size_t number) const { return villageOffice(villageOf(number)); }

    std::size_t villages() const { return (count_ + villageSize_ - 1) / villageSize_; }
    std::size_t villageOf(std::size_t number) const { return number / villageSize_; }
    std::size_t villageOffice(std::size_t village) const;
    // Beneficiary numbers [first, first + count) of a village.
    std::size_t villageFirst(std::size_t village) const { return village * villageSize_; }
    std::size_t villageCount(std::size_t village) const;
    // Its line in the bank's account map; none for an account the bank did not map.
    std::optional<AccountMapping> mapping(const Beneficiary& b) const;

private:
    std::uint64_t streamSeed(std::size_t number) const;

    GeneratorOptions options_;
    std::size_t count_ = 0;
    std::size_t villageSize_ = 1;
    std::size_t head_ = 0;
};

}  // namespace tavrine::sibling
