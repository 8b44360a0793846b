#include "exchange/crypt/Md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "common/Windows1252.h"

namespace tavrine::exchange {

namespace {

void check(int ok, const char* what) {
    if (ok != 1) throw std::runtime_error(std::string("MD5: ") + what + " failed");
}

}  // namespace

Md5::Md5() : context_(EVP_MD_CTX_new()), md5_(EVP_MD_fetch(nullptr, "MD5", nullptr)) {
    if (context_ == nullptr || md5_ == nullptr) {
        EVP_MD_free(md5_);
        EVP_MD_CTX_free(context_);
        throw std::runtime_error("MD5 is not available from the crypto library");
    }
}

Md5::~Md5() {
    EVP_MD_free(md5_);
    EVP_MD_CTX_free(context_);
}

void Md5::start() { check(EVP_DigestInit_ex(context_, md5_, nullptr), "start"); }

void Md5::add(const void* bytes, std::size_t count) { check(EVP_DigestUpdate(context_, bytes, count), "update"); }

Md5Digest Md5::finish() {
    Md5Digest digest{};
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(context_, digest.data(), &length), "finish");
    return digest;
}

Md5Digest Md5::of(std::string_view bytes) {
    start();
    add(bytes.data(), bytes.size());
    return finish();
}

std::string hexDigits(const Md5Digest& digest) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(32);
    for (unsigned char byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::string ansiBytes(std::string_view utf8) {
    std::string bytes;
    for (char32_t character : decodeUtf8(utf8)) {
        const auto code = windows1252Code(character);
        bytes += code ? static_cast<char>(*code) : '?';
    }
    return bytes;
}

std::string DigestStrToHexStr(std::string_view text) { return hexDigits(Md5{}.of(ansiBytes(text))); }

std::string DigestFileToHexStr(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + file.string());
    Md5 md5;
    md5.start();
    std::vector<char> piece(1 << 16);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        md5.add(piece.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw std::runtime_error("Cannot read " + file.string());
    return hexDigits(md5.finish());
}

}  // namespace tavrine::exchange
