#pragma once
// Password-protected files (".moh"): "enc", the algorithm id, a random seed, a password verifier,
// then the data XORed with a key stream of MD5 key blocks. Files are handled a block at a time,
// so memory does not grow with the file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/crypt/Md5.h"
#include "forms/Dialogs.h"

namespace tavrine::exchange {

// The only algorithm with key blocks: 16-byte blocks from MD5. Ids 2 and 3 are reserved (20- and
// 32-byte blocks) and have none.
inline constexpr int kMd5KeyBlocks = 1;
// Block size of an algorithm id; 0 for an id that has none.
std::size_t blockSize(int algorithm);

// The fixed password the manual-payment files are protected with.
inline const std::string kManualPaymentPassword = "pqrs@7319";

inline constexpr std::size_t kMohHeaderSize = 8;  // "enc", the id, the seed
inline const std::string kNotEncrypted = "Error, input file is not an encrypted file";
inline const std::string kWrongPassword = "Password incorrect, please try again";

using KeyBlock = std::array<unsigned char, 16>;

// The key block of a digest, read from its 32 hexadecimal digits h1..h32: byte i (1..15) is the
// pair h(2i) h(2i+1), byte 16 the single digit h32; h1 is never used.
KeyBlock keyBlockOf(const Md5Digest& digest);

// Key blocks for one password: the digest of password + "?" + n, for a counter value n.
class KeyBlocks {
public:
    explicit KeyBlocks(std::string_view password);
    KeyBlock operator()(std::int32_t n);

private:
    std::string prefix_;  // the password's single-byte characters and "?"
    Md5 md5_;
};

// The key block of counter n for a password (algorithm 1).
KeyBlock BlockKey(std::string_view password, std::int32_t n);

enum class CryptOutcome {
    Encrypted,
    Decrypted,
    NeitherProtected,  // neither name ends in ".moh": nothing was done
    NotEncrypted,      // the input does not start with a valid header; no output
    WrongPassword,     // the verifier does not match (always for ids 2 and 3); no output
};

// Whether the name's extension (after its last ".") is "moh", compared without regard to case.
bool isProtectedName(const std::filesystem::path& file);

struct CryptOptions {
    std::optional<std::int32_t> seed;  // drawn at random unless given (0 to 2147483647)
    std::function<void()> progress;    // called now and then while the data is worked through
};

// Encrypts when the input is not a ".moh" file and the output is, decrypts when the input is one.
// On decryption `algorithm` receives the id read from the file. Encryption refuses an id without
// key blocks (std::invalid_argument) before writing anything; file errors throw std::runtime_error.
CryptOutcome cryptFile(const std::filesystem::path& input, const std::filesystem::path& output,
                       std::string_view password, int& algorithm, const CryptOptions& options = {});

// The same, telling the person when a file is refused ("Error, input file is not an encrypted
// file", "Password incorrect, please try again", an OK button and no icon).
CryptOutcome CryptFile(const std::filesystem::path& input, const std::filesystem::path& output,
                       std::string_view password, int& algorithm, forms::Dialogs& dialogs);

}  // namespace tavrine::exchange
