/*
 * Reads the date format of the C library's locale and rewrites its strftime conversions in the
 * desktop locale's pattern letters. A source installed by a front end takes precedence over the
 * locale. isDayMonthYear tests the first ten characters of the result.
 */
#include "app/mainwin/ShortDateFormat.h"

#include <langinfo.h>
#include <locale.h>

namespace tavrine::app {

namespace {

// A function-local static holds the installed source; it stays empty until installShortDateFormat
// is called.
std::shared_ptr<const ShortDateFormatSource>& installed() {
    static std::shared_ptr<const ShortDateFormatSource> source;
    return source;
}

// strftime conversions to the pattern letters of the desktop's locale.
std::string patternOf(std::string_view strftimeFormat) {
    std::string pattern;
    for (std::size_t i = 0; i < strftimeFormat.size(); ++i) {
        // Ordinary characters and a trailing lone '%' are copied unchanged.
        if (strftimeFormat[i] != '%' || i + 1 == strftimeFormat.size()) {
            pattern += strftimeFormat[i];
            continue;
        }
        switch (strftimeFormat[++i]) {
            case 'd': pattern += "dd"; break;
            case 'e': pattern += "d"; break;
            case 'm': pattern += "MM"; break;
            case 'Y': pattern += "yyyy"; break;
            case 'y': pattern += "yy"; break;
            case 'D': pattern += "MM/dd/yy"; break;
            case 'F': pattern += "yyyy-MM-dd"; break;
            case 'b': case 'h': pattern += "MMM"; break;
            case 'B': pattern += "MMMM"; break;
            case 'a': pattern += "ddd"; break;
            case 'A': pattern += "dddd"; break;
            case '%': pattern += '%'; break;
            // A conversion without a mapping stays as written: "%H" remains "%H".
            default: pattern += '%'; pattern += strftimeFormat[i]; break;
        }
    }
    return pattern;
}

}  // namespace

std::string EnvironmentShortDateFormat::shortDateFormat() const {
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    // The empty locale name takes LC_TIME from the environment. If that locale cannot be made, "C"
    // is used, and if neither can be made the format is empty, which isDayMonthYear rejects.
    if (!locale) locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (!locale) return {};
    std::string format = patternOf(nl_langinfo_l(D_FMT, locale));
    freelocale(locale);
    return format;
}

const ShortDateFormatSource& systemShortDateFormat() {
    static const EnvironmentShortDateFormat environment;
    if (const auto& source = installed()) return *source;
    return environment;
}

void installShortDateFormat(std::shared_ptr<const ShortDateFormatSource> source) { installed() = std::move(source); }

bool isDayMonthYear(std::string_view shortDateFormat) {
    // "dd/MM/yyyy" and "dd.MM.yyyy" pass, and so does "d/M/yyyy" fails on its letters, while
    // "MM/dd/yy" fails on its length.
    const auto format = shortDateFormat.substr(0, 10);
    return format.size() == 10 && format.substr(0, 2) == "dd" && format.substr(3, 2) == "MM" &&
           format.substr(6, 4) == "yyyy";
}

}  // namespace tavrine::app
