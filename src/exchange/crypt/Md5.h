#pragma once
// The MD5 digest (RFC 1321) as the protected files use it: OpenSSL does the work, these
// functions give it the shapes the rest of the program asks for.
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;
struct evp_md_st;

namespace tavrine::exchange {

using Md5Digest = std::array<unsigned char, 16>;

// One reusable digest context: start(), any number of add(), then finish().
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void start();
    void add(const void* bytes, std::size_t count);
    Md5Digest finish();
    // start, add, finish in one call.
    Md5Digest of(std::string_view bytes);

private:
    evp_md_ctx_st* context_;
    evp_md_st* md5_;
};

// The 16 digest bytes as 32 upper-case hexadecimal digits, in digest order.
std::string hexDigits(const Md5Digest& digest);

// The text's characters as single bytes of the Windows-1252 code page (a character the code page
// lacks becomes "?"), which is what the digests and the key blocks are taken over.
std::string ansiBytes(std::string_view utf8);

// MD5 of the text's single-byte characters, as 32 upper-case hexadecimal digits.
std::string DigestStrToHexStr(std::string_view text);
// MD5 of a file's whole content, read in pieces; throws std::runtime_error when it cannot be read.
std::string DigestFileToHexStr(const std::filesystem::path& file);

}  // namespace tavrine::exchange
