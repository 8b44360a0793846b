#include "sql/embedded/runtime/LikePattern.h"

#include "sql/embedded/runtime/CaseFolding.h"
#include "sql/embedded/runtime/Collation.h"
#include "sql/embedded/runtime/Utf8.h"

namespace tavrine::sql::embedded::runtime {
namespace {

char32_t nextChar(std::string_view text, std::size_t& pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        ++pos;
        return byte;
    }
    return decodeUtf8(text, pos);
}

bool onlyBlanksFrom(std::string_view text, std::size_t pos) {
    return text.find_first_not_of(' ', pos) == std::string_view::npos;
}

}  // namespace

LikePattern::LikePattern(std::string_view pattern, std::optional<char32_t> escape) : escape_(escape) {
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char32_t c = nextChar(pattern, pos);
        if (escape && c == *escape && pos < pattern.size()) {
            tokens_.push_back({Kind::Literal, foldChar(nextChar(pattern, pos))});
        } else if (c == '%') {
            if (tokens_.empty() || tokens_.back().kind != Kind::AnyRun) tokens_.push_back({Kind::AnyRun});
        } else if (c == '_') {
            tokens_.push_back({Kind::AnyOne});
        } else if (c == '[') {
            std::vector<char32_t> members;
            bool closed = false;
            while (pos < pattern.size()) {
                const char32_t m = nextChar(pattern, pos);
                if (m == ']') {
                    closed = true;
                    break;
                }
                members.push_back(m);
            }
            if (!closed) {
                valid_ = false;
                return;
            }
            Token token{Kind::Class};
            std::size_t i = 0;
            if (!members.empty() && members[0] == '^') {
                token.negated = true;
                i = 1;
            }
            token.firstRange = ranges_.size();
            for (; i < members.size(); ++i) {
                const bool isRange = i + 2 < members.size() && members[i + 1] == '-';
                const char32_t low = members[i], high = isRange ? members[i + 2] : low;
                if (isRange) i += 2;
                ranges_.push_back({low, high, collationWeight(low), collationWeight(high)});
            }
            token.rangeCount = ranges_.size() - token.firstRange;
            tokens_.push_back(token);
        } else {
            tokens_.push_back({Kind::Literal, foldChar(c)});
        }
    }
}

bool LikePattern::tokenAccepts(const Token& token, char32_t raw) const {
    switch (token.kind) {
        case Kind::AnyOne: return true;
        case Kind::Literal: return foldChar(raw) == token.literal;
        case Kind::Class: {
            const std::uint32_t weight = collationWeight(raw);
            bool inClass = false;
            for (std::size_t r = token.firstRange; r < token.firstRange + token.rangeCount && !inClass; ++r) {
                const Range& range = ranges_[r];
                inClass = (raw >= range.low && raw <= range.high) ||
                          (weight >= range.lowWeight && weight <= range.highWeight);
            }
            return inClass != token.negated;
        }
        case Kind::AnyRun: break;
    }
    return false;
}

// Greedy matching with backtracking to the last '%' only, which is enough because every other
// token consumes exactly one character. Text left over after the pattern may only be blanks.
bool LikePattern::matchFrom(std::size_t firstToken, std::string_view text, std::size_t start) const {
    const std::size_t none = static_cast<std::size_t>(-1);
    std::size_t t = firstToken, pos = start;
    std::size_t runToken = none, runEnd = 0;
    while (true) {
        if (t < tokens_.size() && tokens_[t].kind == Kind::AnyRun) {
            runToken = t++;
            runEnd = pos;
            continue;
        }
        if (t == tokens_.size()) {
            if (onlyBlanksFrom(text, pos) || (t > 0 && tokens_[t - 1].kind == Kind::AnyRun)) return true;
        } else if (pos < text.size()) {
            std::size_t next = pos;
            if (tokenAccepts(tokens_[t], nextChar(text, next))) {
                ++t;
                pos = next;
                continue;
            }
        } else {
            return false;
        }
        if (runToken == none || runEnd >= text.size()) return false;
        nextChar(text, runEnd);
        pos = runEnd;
        t = runToken + 1;
    }
}

bool LikePattern::matches(std::string_view text) const { return valid_ && matchFrom(0, text, 0); }

std::int64_t LikePattern::find(std::string_view text) const {
    if (!valid_) return 0;
    if (tokens_.empty() || tokens_.front().kind != Kind::AnyRun) return matchFrom(0, text, 0) ? 1 : 0;
    // After the leading '%' the pattern is a run of one-character tokens up to the next '%', if
    // any. What follows that next '%' matches from a position only if it matches from every
    // earlier one, so only the first place the run fits needs the full match: one pass, not one
    // per start.
    std::size_t nextRun = 1;
    while (nextRun < tokens_.size() && tokens_[nextRun].kind != Kind::AnyRun) ++nextRun;
    std::int64_t position = 1;
    for (std::size_t pos = 0; pos < text.size(); ++position) {
        if (nextRun == tokens_.size()) {
            if (matchFrom(1, text, pos)) return position;
        } else {
            std::size_t at = pos, t = 1;
            while (t < nextRun && at < text.size() && tokenAccepts(tokens_[t], nextChar(text, at))) ++t;
            if (t == nextRun) return matchFrom(nextRun, text, at) ? position : 0;
        }
        nextChar(text, pos);
    }
    return tokens_.size() == 1 ? 1 : 0;
}

bool likeMatch(std::string_view pattern, std::string_view text, std::optional<char32_t> escape) {
    return LikePattern(pattern, escape).matches(text);
}

std::int64_t patIndex(std::string_view pattern, std::string_view text) { return LikePattern(pattern).find(text); }

}  // namespace tavrine::sql::embedded::runtime
