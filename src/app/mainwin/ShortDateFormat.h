#pragma once
// The system locale's short date format, which the program requires to be day-month-year.
#include <memory>
#include <string>
#include <string_view>

namespace tavrine::app {

// Where the short date format comes from: the desktop program asks the system locale, tests
// and the command line give their own.
class ShortDateFormatSource {
public:
    virtual ~ShortDateFormatSource() = default;
    virtual std::string shortDateFormat() const = 0;  // e.g. "dd/MM/yyyy"
};

class FixedShortDateFormat : public ShortDateFormatSource {
public:
    explicit FixedShortDateFormat(std::string format) : format_(std::move(format)) {}
    std::string shortDateFormat() const override { return format_; }

private:
    std::string format_;
};

// The format as the C library's locale gives it (LC_TIME of the environment), written in the
// same letters as the desktop's locale uses: "%d.%m.%Y" reads "dd.MM.yyyy".
class EnvironmentShortDateFormat : public ShortDateFormatSource {
public:
    std::string shortDateFormat() const override;
};

// The source the main window asks: the one installed by the front end (the desktop program
// installs the system locale as its toolkit reports it), else the C library's locale.
const ShortDateFormatSource& systemShortDateFormat();
void installShortDateFormat(std::shared_ptr<const ShortDateFormatSource> source);

// "dd", a separator, "MM", a separator, "yyyy" within the first ten characters; the separators
// are not checked.
bool isDayMonthYear(std::string_view shortDateFormat);

}  // namespace tavrine::app
