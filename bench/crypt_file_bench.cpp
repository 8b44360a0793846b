// Protecting a large file: encryption throughput against the MD5 work it cannot avoid (one
// digest of password?counter per 16-byte block, measured with OpenSSL in the same run), and the
// peak memory of encrypting 20 MB against 200 MB, each in a child process of its own.
//
//   crypt_file_bench [MEGABYTES]   (default 200)
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "exchange/crypt/CryptFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void writePlainFile(const fs::path& file, std::size_t megabytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::vector<char> piece(1 << 20);
    unsigned state = 12345;
    for (std::size_t m = 0; m < megabytes; ++m) {
        for (char& c : piece) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
}

// The digests alone: what encrypting `blocks` blocks must compute whatever else it does.
double bareDigestSeconds(std::size_t blocks) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    const std::string prefix = std::string(tavrine::exchange::kManualPaymentPassword) + "?";
    unsigned char digest[16];
    unsigned sink = 0;
    const auto start = Clock::now();
    std::int32_t counter = -987654321;
    for (std::size_t i = 0; i < blocks; ++i) {
        char digits[12];
        const int length = std::snprintf(digits, sizeof digits, "%d", counter++);
        EVP_DigestInit_ex(context, md5, nullptr);
        EVP_DigestUpdate(context, prefix.data(), prefix.size());
        EVP_DigestUpdate(context, digits, static_cast<std::size_t>(length));
        unsigned int size = 0;
        EVP_DigestFinal_ex(context, digest, &size);
        sink += digest[0];
    }
    const double elapsed = seconds(start);
    EVP_MD_free(md5);
    EVP_MD_CTX_free(context);
    if (sink == 0xFFFFFFFFu) std::puts("");  // keeps the loop from being optimised away
    return elapsed;
}

double encryptSeconds(const fs::path& plain, const fs::path& moh) {
    fs::remove(moh);
    int algorithm = tavrine::exchange::kMd5KeyBlocks;
    const auto start = Clock::now();
    tavrine::exchange::cryptFile(plain, moh, tavrine::exchange::kManualPaymentPassword, algorithm);
    return seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    const fs::path folder = fs::temp_directory_path() / ("crypt_file_bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path plain = folder / "plain.xml";
    const fs::path moh = folder / "plain.moh";
    const fs::path back = folder / "back.xml";

    writePlainFile(plain, megabytes);
    const std::size_t bytes = megabytes << 20;
    const std::size_t blocks = (bytes + 15) / 16;
    const double bare = bareDigestSeconds(blocks);
    const double encrypt = encryptSeconds(plain, moh);
    int algorithm = 0;
    const auto start = Clock::now();
    tavrine::exchange::cryptFile(moh, back, tavrine::exchange::kManualPaymentPassword, algorithm);
    const double decrypt = seconds(start);
    std::printf("%zu MB, %zu blocks of 16 bytes\n", megabytes, blocks);
    std::printf("  MD5 work alone:  %6.2f s  %7.1f MB/s\n", bare, static_cast<double>(megabytes) / bare);
    std::printf("  encrypt-file:    %6.2f s  %7.1f MB/s  (%.2f x the MD5 work)\n", encrypt,
                static_cast<double>(megabytes) / encrypt, encrypt / bare);
    std::printf("  decrypt-file:    %6.2f s  %7.1f MB/s\n", decrypt, static_cast<double>(megabytes) / decrypt);
    std::printf("  restored equal:  %s\n", fs::file_size(back) == bytes ? "size matches" : "SIZE DIFFERS");

    // Peak memory of one encryption, in a child of its own, for a tenth of the size and the full size.
    for (std::size_t size : {megabytes / 10, megabytes}) {
        if (size == 0) continue;
        const fs::path sized = folder / ("plain-" + std::to_string(size) + ".xml");
        writePlainFile(sized, size);
        bench::runInChild("encrypt", [&] {
            encryptSeconds(sized, folder / "sized.moh");
            std::printf("  peak memory encrypting %4zu MB: %.1f MB\n", size, bench::peakMegabytes());
        });
        fs::remove(sized);
    }
    fs::remove_all(folder);
    return 0;
}
