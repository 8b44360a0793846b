#pragma once
// The system locale's short date format as Qt reports it ("dd/MM/yyyy").
#include "app/mainwin/ShortDateFormat.h"

namespace tavrine::ui {

class QtShortDateFormat : public app::ShortDateFormatSource {
public:
    std::string shortDateFormat() const override;
};

}  // namespace tavrine::ui
