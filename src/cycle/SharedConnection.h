#pragma once
// The payment-cycle windows work on the shared connection: opened when the window loads (a
// failure goes to the window's error path), closed by Exit together with the window.
#include <functional>

#include "app/shell/Connect.h"
#include "app/shell/HandlerErrors.h"
#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "forms/Form.h"

namespace tavrine::cycle {

// Opens the shared connection and binds `sql` to it; false after a failure was shown.
inline bool openSharedConnection(forms::Form& window, app::Session& session, app::StatementRunner& sql,
                                 const char* exitButton) {
    const app::ErrorPath path{.statements = &sql, .exitButton = exitButton};
    return app::runHandler(window, path, [&] {
        app::ConnectMaster(session);
        sql.rebind(session.db());
    });
}

// What Exit does.
inline std::function<void()> closeWithConnection(forms::Form& window, app::Session& session) {
    return [&window, &session] {
        session.closeConnection();
        window.close();
    };
}

}  // namespace tavrine::cycle
