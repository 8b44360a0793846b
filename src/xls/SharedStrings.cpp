#include "xls/SharedStrings.h"

#include "xls/BiffRecord.h"
#include "xls/LittleEndian.h"
#include "xls/Utf16.h"

namespace tavrine::xls {

namespace {

constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;

// Record bodies, split where the next piece would not fit.
class RecordSplitter {
public:
    explicit RecordSplitter(std::string& stream) : stream_(stream) {}

    std::size_t room() const { return kMaxRecordBody - body_.size(); }
    std::string& body() { return body_; }
    void next() {
        flush();
        ++records_;
    }
    void flush() {
        if (records_ == 0 || !body_.empty()) appendRecord(stream_, records_ == 0 ? kSst : kContinue, body_);
        body_.clear();
    }

private:
    std::string& stream_;
    std::string body_;
    int records_ = 0;
};

}  // namespace

std::uint32_t SharedStrings::add(const std::string& text) {
    ++uses_;
    auto [it, added] = indexes_.try_emplace(text, static_cast<std::uint32_t>(inOrder_.size()));
    if (added) inOrder_.push_back(&it->first);
    return it->second;
}

void SharedStrings::appendRecords(std::string& stream) const {
    RecordSplitter records(stream);
    appendU32(records.body(), uses_);
    appendU32(records.body(), static_cast<std::uint32_t>(inOrder_.size()));
    for (const std::string* text : inOrder_) {
        const std::u16string units = utf16FromUtf8(*text);
        const bool compressed = fitsInOneByte(units);
        const std::size_t unitSize = compressed ? 1 : 2;
        // The count and flags may not be split from the first character. FreeXL reads a string
        // only when it lies in at most two records: one that would need a third starts a record.
        const std::size_t size = 3 + units.size() * unitSize;
        if (records.room() < 3 + unitSize || size > records.room() + kMaxRecordBody - 1) records.next();
        appendU16(records.body(), static_cast<std::uint16_t>(units.size()));
        appendU8(records.body(), compressed ? 0 : 1);
        std::u16string_view rest = units;
        for (;;) {
            std::size_t fit = std::min(rest.size(), records.room() / unitSize);
            // Keep a surrogate pair in one record.
            if (fit < rest.size() && fit > 0 && rest[fit - 1] >= 0xD800 && rest[fit - 1] <= 0xDBFF) --fit;
            appendCharacters(records.body(), rest.substr(0, fit), compressed);
            rest.remove_prefix(fit);
            if (rest.empty()) break;
            // A string that goes on in the next record starts it with its flags again.
            records.next();
            appendU8(records.body(), compressed ? 0 : 1);
        }
    }
    records.flush();
}

}  // namespace tavrine::xls
