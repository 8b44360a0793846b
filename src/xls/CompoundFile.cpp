#include "xls/CompoundFile.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "xls/LittleEndian.h"

namespace tavrine::xls {

namespace {

constexpr std::size_t kSectorSize = 512;
constexpr std::size_t kIdsPerSector = kSectorSize / 4;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kMiniStreamCutoff = 4096;

constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

std::size_t sectorsFor(std::size_t bytes, std::size_t perSector) {
    return (bytes + perSector - 1) / perSector;
}

struct Layout {
    std::size_t streamSectors = 0;
    std::size_t directorySector = 0;
    std::size_t fatStart = 0, fatSectors = 0;
    std::size_t difatStart = 0, difatSectors = 0;
    std::size_t total() const { return difatStart + difatSectors; }
};

// Each FAT sector maps 128 sectors, its own and the DIFAT sectors' included.
Layout layoutFor(std::size_t streamBytes) {
    Layout layout;
    layout.streamSectors = sectorsFor(streamBytes, kSectorSize);
    layout.directorySector = layout.streamSectors;
    const std::size_t dataSectors = layout.streamSectors + 1;
    std::size_t fat = 1, difat = 0;
    for (;;) {
        difat = fat > kHeaderDifatEntries ? sectorsFor(fat - kHeaderDifatEntries, kIdsPerSector - 1) : 0;
        const std::size_t needed = sectorsFor(dataSectors + fat + difat, kIdsPerSector);
        if (needed <= fat) break;
        fat = needed;
    }
    layout.fatStart = dataSectors;
    layout.fatSectors = fat;
    layout.difatStart = layout.fatStart + fat;
    layout.difatSectors = difat;
    if (layout.total() >= kFatSector) throw std::length_error("the workbook is too large for a compound file");
    return layout;
}

std::uint32_t id(std::size_t sector) {
    return static_cast<std::uint32_t>(sector);
}

std::string header(const Layout& layout) {
    std::string out("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');                  // class id
    appendU16(out, 0x003E);                // minor version
    appendU16(out, 0x0003);                // major version 3: 512-byte sectors
    appendU16(out, 0xFFFE);                // little-endian
    appendU16(out, 9);                     // sector size 2^9
    appendU16(out, 6);                     // mini sector size 2^6
    out.append(6, '\0');
    appendU32(out, 0);                     // directory sectors (always 0 in version 3)
    appendU32(out, id(layout.fatSectors));
    appendU32(out, id(layout.directorySector));
    appendU32(out, 0);                     // transaction signature
    appendU32(out, kMiniStreamCutoff);
    appendU32(out, kEndOfChain);           // no mini FAT
    appendU32(out, 0);
    appendU32(out, layout.difatSectors ? id(layout.difatStart) : kEndOfChain);
    appendU32(out, id(layout.difatSectors));
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        appendU32(out, i < layout.fatSectors ? id(layout.fatStart + i) : kFreeSector);
    return out;
}

void appendDirectoryEntry(std::string& out, std::u16string_view name, std::uint8_t type, std::uint32_t child,
                          std::uint32_t start, std::uint32_t size) {
    const std::size_t begin = out.size();
    for (char16_t c : name) appendU16(out, c);
    out.resize(begin + 64, '\0');
    appendU16(out, static_cast<std::uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
    appendU8(out, type);
    appendU8(out, 1);  // black
    appendU32(out, kNoStream);  // left sibling
    appendU32(out, kNoStream);  // right sibling
    appendU32(out, child);
    out.append(16 + 4 + 16, '\0');  // class id, state bits, creation and modification times
    appendU32(out, start);
    appendU32(out, size);
    appendU32(out, 0);  // high half of the size
}

std::string directory(std::u16string_view name, std::size_t streamSize) {
    std::string out;
    appendDirectoryEntry(out, u"Root Entry", 5, 1, kEndOfChain, 0);
    appendDirectoryEntry(out, name, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
    appendDirectoryEntry(out, u"", 0, kNoStream, 0, 0);
    appendDirectoryEntry(out, u"", 0, kNoStream, 0, 0);
    return out;
}

std::vector<std::uint32_t> allocationTable(const Layout& layout) {
    std::vector<std::uint32_t> fat(layout.fatSectors * kIdsPerSector, kFreeSector);
    for (std::size_t s = 0; s < layout.streamSectors; ++s)
        fat[s] = s + 1 < layout.streamSectors ? id(s + 1) : kEndOfChain;
    fat[layout.directorySector] = kEndOfChain;
    for (std::size_t s = 0; s < layout.fatSectors; ++s) fat[layout.fatStart + s] = kFatSector;
    for (std::size_t s = 0; s < layout.difatSectors; ++s) fat[layout.difatStart + s] = kDifatSector;
    return fat;
}

// The FAT sector numbers beyond the header's 109: 127 per DIFAT sector, then the next one's number.
std::string difatSectors(const Layout& layout) {
    std::string out;
    std::size_t fatIndex = kHeaderDifatEntries;
    for (std::size_t d = 0; d < layout.difatSectors; ++d) {
        for (std::size_t i = 0; i + 1 < kIdsPerSector; ++i, ++fatIndex)
            appendU32(out, fatIndex < layout.fatSectors ? id(layout.fatStart + fatIndex) : kFreeSector);
        appendU32(out, d + 1 < layout.difatSectors ? id(layout.difatStart + d + 1) : kEndOfChain);
    }
    return out;
}

}  // namespace

std::string compoundFile(std::u16string_view name, std::string content) {
    if (content.size() < kMiniStreamCutoff) content.resize(kMiniStreamCutoff, '\0');
    const Layout layout = layoutFor(content.size());
    std::string out = header(layout);
    out.resize(kSectorSize, '\0');
    out.reserve(kSectorSize * (layout.total() + 1));
    out += content;
    out.resize(kSectorSize * (1 + layout.streamSectors), '\0');
    out += directory(name, content.size());
    for (std::uint32_t entry : allocationTable(layout)) appendU32(out, entry);
    out += difatSectors(layout);
    return out;
}

}  // namespace tavrine::xls
