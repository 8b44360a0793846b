// Protected files and their MD5 key blocks, on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/crypt/CryptFile.h"
#include "exchange/crypt/Md5.h"
#include "support/FileText.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::exchange {
namespace {

using testsupport::fileText;

constexpr std::string_view kPassword = "pqrs@7319";

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// The key block read straight off the digest's hexadecimal digits, the way the receiving side does.
KeyBlock keyFromDigits(const std::string& hex) {
    KeyBlock key{};
    for (int i = 1; i <= 15; ++i) key[i - 1] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i - 1, 2), nullptr, 16));
    key[15] = static_cast<unsigned char>(std::stoi(hex.substr(31, 1), nullptr, 16));
    return key;
}

TEST(Md5, PublishedVectorsInUpperCase) {
    const std::string digits = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    const struct {
        std::string input;
        std::string digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {digits, "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
        {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
        {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
    };
    for (const auto& c : cases) EXPECT_EQ(DigestStrToHexStr(c.input), c.digest) << "length " << c.input.size();
}

TEST(Md5, TextIsDigestedAsSingleByteCharacters) {
    // "é" is one byte (0xE9) in the code page, not the two bytes of its UTF-8 form.
    EXPECT_EQ(DigestStrToHexStr("\xC3\xA9"), hexDigits(Md5{}.of("\xE9")));
}

TEST(Md5, FileDigestReadsTheWholeFileInPieces) {
    testsupport::TempFolder folder;
    std::string content;
    for (int i = 0; i < 70000; ++i) content += static_cast<char>('a' + i % 26);  // more than one piece
    writeFile(folder / "big.bin", content);
    writeFile(folder / "empty.bin", "");
    EXPECT_EQ(DigestFileToHexStr(folder / "big.bin"), hexDigits(Md5{}.of(content)));
    EXPECT_EQ(DigestFileToHexStr(folder / "empty.bin"), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_THROW(DigestFileToHexStr(folder / "missing.bin"), std::runtime_error);
}

TEST(KeyBlock, TakesTheDigitsAfterTheFirstInPairsAndTheLastAlone) {
    const KeyBlock expected{0x00, 0x15, 0x09, 0x83, 0xCD, 0x24, 0xFB, 0x0D,
                            0x69, 0x63, 0xF7, 0xD2, 0x8E, 0x17, 0xF7, 0x02};
    EXPECT_EQ(keyBlockOf(Md5{}.of("abc")), expected);
    for (std::int32_t n : {0, 1, -1, 2147483647, -2147483647 - 1, 123456})
        EXPECT_EQ(BlockKey(kPassword, n), keyFromDigits(DigestStrToHexStr(std::string(kPassword) + "?" + std::to_string(n))))
            << n;
}

class CryptFileTest : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    std::filesystem::path plain = folder / "plain.xml";
    std::filesystem::path sealed = folder / "plain.moh";
    std::filesystem::path restored = folder / "restored.xml";

    CryptOutcome encrypt(std::optional<std::int32_t> seed = {}) {
        int algorithm = kMd5KeyBlocks;
        return cryptFile(plain, sealed, kPassword, algorithm, {.seed = seed});
    }
    CryptOutcome decrypt(std::string_view password = kPassword) {
        int algorithm = 0;
        return cryptFile(sealed, restored, password, algorithm);
    }
};

TEST_F(CryptFileTest, EmptyFileGivesHeaderAndVerifierOnly) {
    writeFile(plain, "");
    ASSERT_EQ(encrypt(1000), CryptOutcome::Encrypted);
    const std::string moh = fileText(sealed);
    ASSERT_EQ(moh.size(), 24u);
    EXPECT_EQ(moh.substr(0, 4), std::string("enc\x01", 4));
    EXPECT_EQ(moh.substr(4, 4), std::string("\xE8\x03\x00\x00", 4));
    const KeyBlock verifier = BlockKey(kPassword, 1000);
    EXPECT_EQ(moh.substr(8), std::string(verifier.begin(), verifier.end()));
    ASSERT_EQ(decrypt(), CryptOutcome::Decrypted);
    EXPECT_EQ(fileText(restored), "");
}

TEST_F(CryptFileTest, SeventeenBytesAreTwoBlocksWithConsecutiveCounters) {
    const std::string data = "0123456789ABCDEFG";
    writeFile(plain, data);
    const std::int32_t seed = 77;
    ASSERT_EQ(encrypt(seed), CryptOutcome::Encrypted);
    const std::string moh = fileText(sealed);
    ASSERT_EQ(moh.size(), 17u + 24u);
    const KeyBlock first = BlockKey(kPassword, -seed - 1);
    const KeyBlock second = BlockKey(kPassword, -seed);
    for (std::size_t i = 0; i < 17; ++i) {
        const unsigned char key = i < 16 ? first[i] : second[i - 16];
        EXPECT_EQ(static_cast<unsigned char>(moh[24 + i]), static_cast<unsigned char>(data[i] ^ key)) << i;
    }
    ASSERT_EQ(decrypt(), CryptOutcome::Decrypted);
    EXPECT_EQ(fileText(restored), data);
}

TEST_F(CryptFileTest, TwoEncryptionsDifferAndBothRestoreEveryByte) {
    std::string data;
    for (int i = 0; i < 300; ++i) data += allBytes();  // several pieces, every byte value, last block short
    data += "tail";
    writeFile(plain, data);
    ASSERT_EQ(encrypt(), CryptOutcome::Encrypted);
    const std::string once = fileText(sealed);
    ASSERT_EQ(encrypt(), CryptOutcome::Encrypted);
    const std::string twice = fileText(sealed);
    EXPECT_NE(once.substr(4), twice.substr(4));
    for (const auto& moh : {once, twice}) {
        writeFile(sealed, moh);
        std::filesystem::remove(restored);
        ASSERT_EQ(decrypt(), CryptOutcome::Decrypted);
        EXPECT_EQ(fileText(restored), data);
    }
}

TEST_F(CryptFileTest, RefusedInputsWriteNoOutputAndSayWhy) {
    writeFile(plain, "payment lines");
    ASSERT_EQ(encrypt(), CryptOutcome::Encrypted);
    const std::string good = fileText(sealed);
    const struct {
        std::string name;
        std::string moh;
        std::string password;
        CryptOutcome outcome;
        std::string message;
    } cases[] = {
        {"wrong password", good, "pqrs@7318", CryptOutcome::WrongPassword, kWrongPassword},
        {"plain file", "<?xml?><NewDataSet/>", std::string(kPassword), CryptOutcome::NotEncrypted, kNotEncrypted},
        {"id 0", std::string("enc\x00", 4) + good.substr(4), std::string(kPassword), CryptOutcome::NotEncrypted, kNotEncrypted},
        {"id 4", "enc\x04" + good.substr(4), std::string(kPassword), CryptOutcome::NotEncrypted, kNotEncrypted},
        {"id 3 has no key blocks", "enc\x03" + good.substr(4) + std::string(40, 'x'), std::string(kPassword),
         CryptOutcome::WrongPassword, kWrongPassword},
        {"short header", "enc", std::string(kPassword), CryptOutcome::NotEncrypted, kNotEncrypted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(sealed, c.moh);
        testsupport::ScriptedDialogs dialogs;
        int algorithm = 0;
        EXPECT_EQ(CryptFile(sealed, restored, c.password, algorithm, dialogs), c.outcome);
        EXPECT_FALSE(std::filesystem::exists(restored));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].icon, forms::Icon::None);
    }
}

TEST_F(CryptFileTest, DirectionFollowsTheMohExtensionInAnyCase) {
    writeFile(plain, "x");
    int algorithm = kMd5KeyBlocks;
    EXPECT_EQ(cryptFile(plain, folder / "OUT.MOH", kPassword, algorithm), CryptOutcome::Encrypted);
    algorithm = 0;
    EXPECT_EQ(cryptFile(folder / "OUT.MOH", restored, kPassword, algorithm), CryptOutcome::Decrypted);
    EXPECT_EQ(algorithm, kMd5KeyBlocks);
    EXPECT_EQ(fileText(restored), "x");
    EXPECT_EQ(cryptFile(plain, folder / "copy.txt", kPassword, algorithm), CryptOutcome::NeitherProtected);
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.txt"));
    EXPECT_FALSE(isProtectedName(folder / "moh"));
    EXPECT_FALSE(isProtectedName(folder / "a.mohx"));
}

TEST_F(CryptFileTest, ReservedIdsAreRefusedBeforeAnythingIsWritten) {
    writeFile(plain, "x");
    for (int id : {2, 3, 0}) {
        int algorithm = id;
        EXPECT_THROW(cryptFile(plain, sealed, kPassword, algorithm), std::invalid_argument) << id;
        EXPECT_FALSE(std::filesystem::exists(sealed));
    }
}

}  // namespace
}  // namespace tavrine::exchange
