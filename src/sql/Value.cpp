#include "sql/Value.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "text/Trim.h"

namespace tavrine::sql {
namespace {

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::int64_t divRoundHalfAway(std::int64_t v, std::int64_t d) {
    std::int64_t q = v / d, r = v % d;
    if (2 * (r < 0 ? -r : r) >= d) q += (v < 0 ? -1 : 1);
    return q;
}

}  // namespace

Decimal Decimal::rescaled(int newScale) const {
    if (newScale == scale) return *this;
    if (newScale > scale) return {units * pow10(newScale - scale), newScale};
    return {divRoundHalfAway(units, pow10(scale - newScale)), newScale};
}

std::string Decimal::toFixed(int digits) const {
    Decimal d = rescaled(digits);
    std::int64_t a = d.units < 0 ? -d.units : d.units;
    std::string whole = std::to_string(a / pow10(digits));
    std::string out = d.units < 0 ? "-" : "";
    out += whole;
    if (digits > 0) {
        std::string frac = std::to_string(a % pow10(digits));
        out += '.';
        out.append(static_cast<std::size_t>(digits) - frac.size(), '0');
        out += frac;
    }
    return out;
}

std::string Decimal::toText() const {
    std::string s = toFixed(scale);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

double Decimal::toDouble() const { return static_cast<double>(units) / static_cast<double>(pow10(scale)); }

std::optional<Decimal> Decimal::parse(std::string_view text) {
    text = text::trimmedOf(text, text::kSpacesAndTabs);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t units = 0;
    int scale = 0;
    bool seenPoint = false, seenDigit = false;
    for (char c : text) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (units > (INT64_MAX - 9) / 10) return std::nullopt;
            units = units * 10 + (c - '0');
            seenDigit = true;
            if (seenPoint) ++scale;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;
    return Decimal{negative ? -units : units, scale};
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    int s = a.scale > b.scale ? a.scale : b.scale;
    return a.rescaled(s).units <=> b.rescaled(s).units;
}

std::string DateTime::toIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  millisecond);
    return buf;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    DateTime d;
    auto num = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > text.size()) return false;
        auto r = std::from_chars(text.data() + pos, text.data() + pos + len, out);
        return r.ec == std::errc() && r.ptr == text.data() + pos + len;
    };
    if (!num(0, 4, d.year) || text.size() < 10 || text[4] != '-' || !num(5, 2, d.month) || text[7] != '-' ||
        !num(8, 2, d.day))
        return std::nullopt;
    if (text.size() > 10) {
        if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
        if (!num(11, 2, d.hour) || text.size() < 16 || text[13] != ':' || !num(14, 2, d.minute)) return std::nullopt;
        if (text.size() > 16) {
            if (text[16] != ':' || !num(17, 2, d.second)) return std::nullopt;
            if (text.size() > 19) {
                if (text[19] != '.' || text.size() > 23) return std::nullopt;
                std::string ms(text.substr(20));
                ms.resize(3, '0');
                d.millisecond = std::atoi(ms.c_str());
            }
        }
    }
    return d;
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Null: return {};
        case Kind::Integer: return std::to_string(asInteger());
        case Kind::Decimal: return asDecimal().toText();
        case Kind::Text: return asText();
        case Kind::DateTime: return asDateTime().toIso();
        case Kind::Guid: return asGuid().text;
    }
    return {};
}

std::int64_t Value::toInteger() const {
    switch (kind()) {
        case Kind::Integer: return asInteger();
        case Kind::Decimal: return asDecimal().rescaled(0).units;
        case Kind::Text: {
            auto d = Decimal::parse(asText());
            return d ? d->rescaled(0).units : 0;
        }
        default: return 0;
    }
}

Decimal Value::toDecimal() const {
    switch (kind()) {
        case Kind::Integer: return {asInteger(), 0};
        case Kind::Decimal: return asDecimal();
        case Kind::Text: return Decimal::parse(asText()).value_or(Decimal{});
        default: return {};
    }
}

}  // namespace tavrine::sql
