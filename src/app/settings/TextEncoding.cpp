/*
 * Shifts text character by character through Windows-1252 codes for the settings store; decoding
 * is the same walk with the shift negated.
 */
#include "app/settings/TextEncoding.h"

#include "common/Windows1252.h"

namespace tavrine::app {
namespace {

std::string shifted(std::string_view text, int shift, std::size_t length) {
    std::u32string out;
    std::u32string characters = decodeUtf8(text);
    for (std::size_t i = 0; i < length && i < characters.size(); ++i) {
        auto code = windows1252Code(characters[i]);
        if (!code) break;
        int moved = *code + shift;
        // With shift 13, A (65) becomes N (78); a result outside 0 to 255 ends the output at that
        // point.
        if (moved < 0 || moved > 255) break;
        out += windows1252Character(static_cast<unsigned char>(moved));
    }
    return encodeUtf8(out);
}

}  // namespace

std::string EncodeText(std::string_view text, int shift, std::size_t length) { return shifted(text, shift, length); }

std::string DecodeText(std::string_view text, int shift, std::size_t length) { return shifted(text, -shift, length); }

bool isEncodable(std::string_view text, int shift) {
    std::size_t length = decodeUtf8(text).size();
    // A shorter encoded result means some character stopped the walk.
    return decodeUtf8(EncodeText(text, shift, length)).size() == length;
}

}  // namespace tavrine::app
