#include "sql/Decimal.h"

#include <array>
#include <cstdio>

#include "text/Trim.h"

namespace tavrine::sql {
namespace {

__extension__ typedef unsigned __int128 UInt128;

UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v); }

// A 256-bit magnitude (four 64-bit limbs, least significant first): products of two 38-digit
// numbers and dividends scaled up for division.
struct U256 {
    std::array<std::uint64_t, 4> limb{};

    static U256 of(UInt128 v) {
        U256 r;
        r.limb[0] = static_cast<std::uint64_t>(v);
        r.limb[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    bool fits128() const { return limb[2] == 0 && limb[3] == 0; }
    UInt128 low128() const { return (static_cast<UInt128>(limb[1]) << 64) | limb[0]; }
    bool bit(int i) const { return (limb[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1U; }
    void setBit(int i) { limb[static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (i % 64); }

    // Multiplies in place by a small factor; false on overflow.
    bool multiplyBy(std::uint64_t f) {
        UInt128 carry = 0;
        for (auto& l : limb) {
            const UInt128 p = static_cast<UInt128>(l) * f + carry;
            l = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        return carry == 0;
    }
    bool multiplyByPow10(int n) {
        for (; n > 0; --n)
            if (!multiplyBy(10)) return false;
        return true;
    }
    // Quotient by d (d > 0), truncated.
    U256 dividedBy(UInt128 d) const {
        U256 q;
        UInt128 r = 0;
        for (int i = 255; i >= 0; --i) {
            const bool top = (r >> 127) != 0;
            r = (r << 1) | (bit(i) ? 1U : 0U);
            if (top || r >= d) {
                r -= d;
                q.setBit(i);
            }
        }
        return q;
    }
    U256 dividedByPow10(int n) const {
        U256 q = *this;
        while (n > 0) {
            const int step = n > 38 ? 38 : n;
            q = q.dividedBy(static_cast<UInt128>(pow10Wide(step)));
            n -= step;
        }
        return q;
    }
};

U256 product(UInt128 a, UInt128 b) {
    const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
    const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
    U256 r;
    auto addAt = [&r](std::size_t at, UInt128 v) {
        for (std::size_t i = at; i < 4 && v != 0; ++i) {
            const UInt128 s = static_cast<UInt128>(r.limb[i]) + static_cast<std::uint64_t>(v);
            r.limb[i] = static_cast<std::uint64_t>(s);
            v = (v >> 64) + (s >> 64);
        }
    };
    addAt(0, static_cast<UInt128>(a0) * b0);
    addAt(1, static_cast<UInt128>(a0) * b1);
    addAt(1, static_cast<UInt128>(a1) * b0);
    addAt(2, static_cast<UInt128>(a1) * b1);
    return r;
}

// `tenths` is the exact magnitude times ten (truncated): rounds half away from zero, checks the
// digits and applies the sign.
std::optional<Decimal> finish(const U256& tenths, bool negative, int scale, int precision) {
    const U256 whole = tenths.dividedBy(10);
    if (!whole.fits128()) return std::nullopt;
    // The dropped digit, computed modulo 2^128 where the true value 0..9 is exact.
    const UInt128 dropped = tenths.low128() - whole.low128() * 10;
    const UInt128 m = whole.low128() + (dropped >= 5 ? 1 : 0);
    if (m >= static_cast<UInt128>(pow10Wide(precision))) return std::nullopt;
    const Int128 v = static_cast<Int128>(m);
    return Decimal{negative ? -v : v, scale};
}

// The exact magnitude `value` x 10^-`valueScale`, given at `scale` plus one digit (truncated).
std::optional<U256> tenthsAt(U256 value, int valueScale, int scale) {
    const int shift = scale + 1 - valueScale;
    if (shift >= 0) {
        if (!value.multiplyByPow10(shift)) return std::nullopt;
        return value;
    }
    return value.dividedByPow10(-shift);
}

std::optional<Decimal> roundedTo(U256 value, int valueScale, bool negative, int scale, int precision) {
    auto t = tenthsAt(value, valueScale, scale);
    if (!t) return std::nullopt;
    return finish(*t, negative, scale, precision);
}

}  // namespace

Int128 pow10Wide(int n) {
    Int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

int digitCount(Int128 v) {
    UInt128 m = magnitude(v);
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

Decimal Decimal::rescaled(int newScale) const {
    if (newScale == scale) return *this;
    if (newScale > scale) return {units * pow10Wide(newScale - scale), newScale};
    const Int128 d = pow10Wide(scale - newScale);
    Int128 q = units / d, r = units % d;
    if (2 * static_cast<UInt128>(magnitude(r)) >= static_cast<UInt128>(d)) q += units < 0 ? -1 : 1;
    return {q, newScale};
}

std::optional<Decimal> Decimal::rescaledChecked(int newScale, int precision) const {
    return roundedTo(U256::of(magnitude(units)), scale, units < 0, newScale, precision);
}

std::string Decimal::toFixed(int digits) const {
    const Decimal d = rescaled(digits);
    const UInt128 m = magnitude(d.units);
    // Digits from the last; a magnitude that fits 64 bits (every amount) divides in 64 bits.
    char digitText[40];
    char* const end = digitText + sizeof digitText;
    char* first = end;
    auto put = [&first](auto n) {
        do {
            *--first = static_cast<char>('0' + static_cast<int>(n % 10));
            n /= 10;
        } while (n != 0);
    };
    if (m >> 64 == 0)
        put(static_cast<std::uint64_t>(m));
    else
        put(m);
    std::string out(first, end);
    if (out.size() <= static_cast<std::size_t>(digits)) out.insert(0, static_cast<std::size_t>(digits) + 1 - out.size(), '0');
    if (digits > 0) out.insert(out.size() - static_cast<std::size_t>(digits), 1, '.');
    if (d.units < 0) out.insert(out.begin(), '-');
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

double Decimal::toDouble() const {
    return static_cast<double>(units) / static_cast<double>(pow10Wide(scale));
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    text = text::trimmedOf(text, text::kSpacesAndTabs);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    Int128 units = 0;
    int scale = 0, significant = 0;
    bool seenPoint = false, seenDigit = false;
    for (char c : text) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (units != 0 || c != '0' || seenPoint) ++significant;
            if (significant > kMaxDecimalDigits) return std::nullopt;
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
    if ((a.units < 0) != (b.units < 0)) return a.units < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    // Same sign: compare magnitudes at the larger scale, in 256 bits so that nothing overflows.
    const int s = a.scale > b.scale ? a.scale : b.scale;
    U256 ma = U256::of(magnitude(a.units)), mb = U256::of(magnitude(b.units));
    ma.multiplyByPow10(s - a.scale);
    mb.multiplyByPow10(s - b.scale);
    std::strong_ordering byMagnitude = std::strong_ordering::equal;
    for (int i = 3; i >= 0 && byMagnitude == 0; --i) byMagnitude = ma.limb[static_cast<std::size_t>(i)] <=> mb.limb[static_cast<std::size_t>(i)];
    if (a.units < 0) return 0 <=> byMagnitude;
    return byMagnitude;
}

std::optional<Decimal> addDecimals(const Decimal& a, const Decimal& b, bool subtract, int scale, int precision) {
    const int common = a.scale > b.scale ? a.scale : b.scale;
    Int128 x = 0, y = 0, sum = 0;
    if (!__builtin_mul_overflow(a.units, pow10Wide(common - a.scale), &x) &&
        !__builtin_mul_overflow(b.units, pow10Wide(common - b.scale), &y) &&
        !(subtract ? __builtin_sub_overflow(x, y, &sum) : __builtin_add_overflow(x, y, &sum)))
        return Decimal{sum, common}.rescaledChecked(scale, precision);
    // Operands too long to align exactly: each is first rounded to the result's scale.
    auto ra = a.rescaledChecked(scale), rb = b.rescaledChecked(scale);
    if (!ra || !rb) return std::nullopt;
    if (subtract ? __builtin_sub_overflow(ra->units, rb->units, &sum) : __builtin_add_overflow(ra->units, rb->units, &sum))
        return std::nullopt;
    return Decimal{sum, scale}.rescaledChecked(scale, precision);
}

std::optional<Decimal> multiplyDecimals(const Decimal& a, const Decimal& b, int scale, int precision) {
    return roundedTo(product(magnitude(a.units), magnitude(b.units)), a.scale + b.scale, (a.units < 0) != (b.units < 0),
                     scale, precision);
}

std::optional<Decimal> divideDecimals(const Decimal& a, const Decimal& b, int scale, int precision) {
    // a / b at `scale` plus one digit = a x 10^(scale + 1 + b.scale - a.scale) / b.
    U256 n = U256::of(magnitude(a.units));
    const int shift = scale + 1 + b.scale - a.scale;
    if (shift >= 0) {
        if (!n.multiplyByPow10(shift)) return std::nullopt;
    } else {
        n = n.dividedByPow10(-shift);
    }
    return finish(n.dividedBy(magnitude(b.units)), (a.units < 0) != (b.units < 0), scale, precision);
}

std::optional<Decimal> moduloDecimals(const Decimal& a, const Decimal& b, int scale, int precision) {
    const int common = a.scale > b.scale ? a.scale : b.scale;
    Int128 x = 0, y = 0;
    if (__builtin_mul_overflow(a.units, pow10Wide(common - a.scale), &x) ||
        __builtin_mul_overflow(b.units, pow10Wide(common - b.scale), &y))
        return std::nullopt;
    return Decimal{x % y, common}.rescaledChecked(scale, precision);
}

}  // namespace tavrine::sql
