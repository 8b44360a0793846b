#pragma once
// "FTO Received Double for Processing": the unprocessed FTOs received more than once, and every
// receipt of the one chosen.
#include <string>

#include "reports/exceptions/ExceptionWindows.h"

namespace tavrine::reports::exceptions {

inline const std::string kNoDuplicateFtoMessage = "No Duplicate FTO received for processing...";
inline const std::string kBlankFtoMessage = "FTO Details should not be blank...";

class FrmDuplicateFTORecd : public processing::ProcessingWindow {
public:
    FrmDuplicateFTORecd(app::Session& session, forms::Dialogs& dialogs);

private:
    void loadList();
    void readyOk();
    void ok();
};

}  // namespace tavrine::reports::exceptions
