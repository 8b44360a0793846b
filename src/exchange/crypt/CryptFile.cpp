#include "exchange/crypt/CryptFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/shell/Titles.h"

namespace tavrine::exchange {

namespace {

constexpr std::size_t kPiece = 1 << 16;  // bytes read and written at a time, a whole number of blocks

std::int32_t randomSeed() {
    std::random_device entropy;
    std::uniform_int_distribution<std::int32_t> seeds(0, 2147483647);
    return seeds(entropy);
}

void put32(unsigned char* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t get32(const unsigned char* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::ofstream openOutput(const std::filesystem::path& output) {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + output.string());
    return out;
}

// XORs the rest of `in` into `out` with the key blocks of counters first, first + 1, ...
void xorStream(std::istream& in, std::ostream& out, KeyBlocks& keys, std::int32_t first,
               const std::function<void()>& progress, const std::filesystem::path& output) {
    std::vector<unsigned char> piece(kPiece);
    std::int32_t counter = first;
    while (in) {
        in.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
        const auto length = static_cast<std::size_t>(in.gcount());
        for (std::size_t at = 0; at < length; at += 16) {
            const KeyBlock key = keys(counter++);
            const std::size_t n = std::min<std::size_t>(16, length - at);
            for (std::size_t i = 0; i < n; ++i) piece[at + i] ^= key[i];
        }
        out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(length));
        if (!out) throw std::runtime_error("Cannot write " + output.string());
        if (progress) progress();
    }
    if (in.bad()) throw std::runtime_error("Cannot read the file to protect or restore");
}

CryptOutcome encrypt(const std::filesystem::path& input, const std::filesystem::path& output,
                     std::string_view password, int algorithm, const CryptOptions& options) {
    if (algorithm != kMd5KeyBlocks)
        throw std::invalid_argument("Algorithm " + std::to_string(algorithm) + " has no key blocks to encrypt with");
    std::ifstream in(input, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + input.string());
    std::ofstream out = openOutput(output);
    const std::int32_t seed = options.seed ? *options.seed : randomSeed();
    KeyBlocks keys(password);
    unsigned char header[kMohHeaderSize] = {'e', 'n', 'c', static_cast<unsigned char>(algorithm)};
    put32(header + 4, seed);
    const KeyBlock verifier = keys(seed);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(verifier.data()), verifier.size());
    xorStream(in, out, keys, ~seed, options.progress, output);
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + output.string());
    return CryptOutcome::Encrypted;
}

CryptOutcome decrypt(const std::filesystem::path& input, const std::filesystem::path& output,
                     std::string_view password, int& algorithm, const CryptOptions& options) {
    std::ifstream in(input, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + input.string());
    unsigned char header[kMohHeaderSize] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (static_cast<std::size_t>(in.gcount()) != sizeof header) return CryptOutcome::NotEncrypted;
    algorithm = header[3];
    if (std::memcmp(header, "enc", 3) != 0 || blockSize(algorithm) == 0) return CryptOutcome::NotEncrypted;
    std::vector<unsigned char> stored(blockSize(algorithm));
    in.read(reinterpret_cast<char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    if (static_cast<std::size_t>(in.gcount()) != stored.size()) return CryptOutcome::NotEncrypted;
    if (algorithm != kMd5KeyBlocks) return CryptOutcome::WrongPassword;
    KeyBlocks keys(password);
    const std::int32_t seed = get32(header + 4);
    const KeyBlock verifier = keys(seed);
    if (!std::equal(verifier.begin(), verifier.end(), stored.begin())) return CryptOutcome::WrongPassword;
    std::ofstream out = openOutput(output);
    xorStream(in, out, keys, ~seed, options.progress, output);
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + output.string());
    return CryptOutcome::Decrypted;
}

}  // namespace

std::size_t blockSize(int algorithm) {
    switch (algorithm) {
        case 1: return 16;
        case 2: return 20;
        case 3: return 32;
        default: return 0;
    }
}

KeyBlock keyBlockOf(const Md5Digest& digest) {
    // Digit h(2k+1) is the high half of digest byte k and h(2k+2) its low half, so the pair
    // h(2i) h(2i+1) is the low half of byte i-1 followed by the high half of byte i.
    KeyBlock key{};
    for (std::size_t i = 1; i < 16; ++i)
        key[i - 1] = static_cast<unsigned char>(((digest[i - 1] & 0x0F) << 4) | (digest[i] >> 4));
    key[15] = digest[15] & 0x0F;
    return key;
}

KeyBlocks::KeyBlocks(std::string_view password) : prefix_(ansiBytes(password) + "?") {}

KeyBlock KeyBlocks::operator()(std::int32_t n) {
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", n);
    md5_.start();
    md5_.add(prefix_.data(), prefix_.size());
    md5_.add(digits, static_cast<std::size_t>(length));
    return keyBlockOf(md5_.finish());
}

KeyBlock BlockKey(std::string_view password, std::int32_t n) { return KeyBlocks(password)(n); }

bool isProtectedName(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "moh";
}

CryptOutcome cryptFile(const std::filesystem::path& input, const std::filesystem::path& output,
                       std::string_view password, int& algorithm, const CryptOptions& options) {
    if (isProtectedName(input)) return decrypt(input, output, password, algorithm, options);
    if (!isProtectedName(output)) return CryptOutcome::NeitherProtected;
    return encrypt(input, output, password, algorithm, options);
}

CryptOutcome CryptFile(const std::filesystem::path& input, const std::filesystem::path& output,
                       std::string_view password, int& algorithm, forms::Dialogs& dialogs) {
    const CryptOutcome outcome = cryptFile(input, output, password, algorithm);
    if (outcome == CryptOutcome::NotEncrypted) dialogs.plain(kNotEncrypted, app::kApplicationTitle);
    if (outcome == CryptOutcome::WrongPassword) dialogs.plain(kWrongPassword, app::kApplicationTitle);
    return outcome;
}

}  // namespace tavrine::exchange
