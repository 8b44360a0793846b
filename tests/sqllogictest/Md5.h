#pragma once
// MD5 of a byte stream (RFC 1321), as lower-case hex; the suite's hashed results use it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrine::slt {

class Md5 {
public:
    void update(std::string_view bytes);
    std::string hexDigest();  // finishes the hash

private:
    void block(const unsigned char* p);
    std::array<std::uint32_t, 4> state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    std::array<unsigned char, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace tavrine::slt
