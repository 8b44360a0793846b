/*
 * Each wider writer is two calls to the next narrower one, low half first, so a u64 ends up as
 * eight bytes in ascending significance. putU32 instead overwrites four bytes already in the
 * buffer, which lets a field be written as a placeholder and filled in once its value is known.
 */
#pragma once
// Appending little-endian integers and doubles to a byte buffer, as the file formats store them.
#include <bit>
#include <cstdint>
#include <string>

namespace tavrine::xls {

inline void appendU8(std::string& out, std::uint8_t value) {
    out += static_cast<char>(value);
}

inline void appendU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

inline void appendU32(std::string& out, std::uint32_t value) {
    appendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    appendU16(out, static_cast<std::uint16_t>(value >> 16));
}

inline void appendU64(std::string& out, std::uint64_t value) {
    appendU32(out, static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    appendU32(out, static_cast<std::uint32_t>(value >> 32));
}

inline void appendDouble(std::string& out, double value) {
    appendU64(out, std::bit_cast<std::uint64_t>(value));
}

inline void putU32(std::string& out, std::size_t at, std::uint32_t value) {
    // The caller must have at least at + 4 bytes in `out`. For example, value 0x00000120 at
    // position 8 sets bytes 8 to 11 to 20 01 00 00.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace tavrine::xls
