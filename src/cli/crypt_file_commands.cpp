// `encrypt-file` and `decrypt-file`: a protected ".moh" file made from a plain file and back, with
// the manual-payment password unless another is given.
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/Command.h"
#include "exchange/crypt/CryptFile.h"
#include "forms/ConsoleDialogs.h"

namespace tavrine::cli {
namespace {

// Both directions share these three options and differ only in the help texts that the derived
// option types pass in; --password starts as kManualPaymentPassword and keeps it unless given on
// the command line.
struct CryptOptions {
    std::string input;
    std::string output;
    std::string password = exchange::kManualPaymentPassword;
    void declare(CLI::App& command, const char* inputHelp, const char* outputHelp) {
        command.add_option("--in", input, inputHelp)->type_name("FILE")->required();
        command.add_option("--out", output, outputHelp)->type_name("FILE")->required();
        command.add_option("--password", password, "password (the manual-payment file's password by default)")
            ->type_name("TEXT");
    }
};

struct EncryptOptions : CryptOptions {
    void declare(CLI::App& command) { CryptOptions::declare(command, "plain file to protect", "protected file (.moh)"); }
};

struct DecryptOptions : CryptOptions {
    void declare(CLI::App& command) { CryptOptions::declare(command, "protected file (.moh)", "plain file to write"); }
};

// The .moh side is chosen by direction: encrypting writes it, decrypting reads it. For example,
// encrypt with --in a.txt --out a.moh gives moh = a.moh and plain = a.txt, and decrypt with --in
// a.moh --out a.txt gives the same pair.
int run(const CryptOptions& options, bool encrypting) {
    const std::filesystem::path moh = encrypting ? options.output : options.input;
    const std::filesystem::path plain = encrypting ? options.input : options.output;
    // Both tests are needed: the protected side must carry the protected name and the plain side
    // must not. Swapped or doubled names are refused with kExitUsage before any file is opened.
    if (!exchange::isProtectedName(moh) || exchange::isProtectedName(plain)) {
        std::cerr << (encrypting ? "--out" : "--in") << " must name a .moh file and "
                  << (encrypting ? "--in" : "--out") << " a file that is not one\n";
        return kExitUsage;
    }
    forms::ConsoleDialogs dialogs(std::cout, std::cin);
    try {
        int algorithm = exchange::kMd5KeyBlocks;
        // CryptFile is not told the direction; it gets the files in command-line order, and its
        // outcome reports which way it went.
        const auto outcome = exchange::CryptFile(options.input, options.output, options.password, algorithm, dialogs);
        // Any outcome other than Encrypted or Decrypted is refused; a thrown exception is also
        // refused, after its message is printed.
        if (outcome != exchange::CryptOutcome::Encrypted && outcome != exchange::CryptOutcome::Decrypted)
            return kExitRefused;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return kExitRefused;
    }
    // Only on success is the written file's path printed on standard output.
    std::cout << options.output << '\n';
    return kExitOk;
}

int runEncrypt(const EncryptOptions& options) { return run(options, true); }
int runDecrypt(const DecryptOptions& options) { return run(options, false); }

const RegisterCommand encryptCommand{
    optionsCommand("encrypt-file", "protect a file with a password as a .moh file", runEncrypt)};
const RegisterCommand decryptCommand{
    optionsCommand("decrypt-file", "restore the plain file from a .moh file", runDecrypt)};

}  // namespace
}  // namespace tavrine::cli
