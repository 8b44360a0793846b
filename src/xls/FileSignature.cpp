#include "xls/FileSignature.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace tavrine::xls {

namespace {

constexpr std::string_view kCompoundMagic{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::string_view kZipMagic{"PK\x03\x04", 4};

}  // namespace

FileSignature fileSignature(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return FileSignature::Missing;
    if (error || status.type() == std::filesystem::file_type::directory) return FileSignature::Unreadable;
    std::ifstream in(file, std::ios::binary);
    if (!in) return FileSignature::Unreadable;
    std::array<char, 8> start{};
    in.read(start.data(), start.size());
    const std::string_view read(start.data(), static_cast<std::size_t>(in.gcount()));
    if (read == kCompoundMagic) return FileSignature::CompoundFile;
    if (read.starts_with(kZipMagic)) return FileSignature::ZipPackage;
    return FileSignature::Other;
}

bool holdsEncryptedPackage(const std::filesystem::path& file) {
    // Directory entry names are UTF-16LE; searching the bytes is enough for this yes/no.
    static constexpr std::string_view kName{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32};
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return std::search(bytes.begin(), bytes.end(), kName.begin(), kName.end()) != bytes.end();
}

}  // namespace tavrine::xls
