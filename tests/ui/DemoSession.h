#pragma once
// A small demo world with its work database provisioned and a logged-in session over it, for
// tests that open the program's real windows on the offscreen platform.
#include "app/mainwin/ShortDateFormat.h"
#include "app/settings/ServerProvisioning.h"
#include "app/shell/Connect.h"
#include "app/shell/Session.h"
#include "app/shell/Shell.h"
#include "forms/Dialogs.h"
#include "sibling/DemoWorld.h"
#include "support/TempFolder.h"

namespace tavrine::uitest {

// Answers every message with OK and every question with No, opens no further window.
class QuietDialogs : public forms::Dialogs {
public:
    void message(const std::string&, const std::string&, forms::Icon) override {}
    forms::Answer ask(const std::string&, const std::string&) override { return forms::Answer::No; }
    std::optional<std::filesystem::path> pickFile(const std::string&) override { return std::nullopt; }
    void showReport(const std::filesystem::path&) override {}
    void showWindow(forms::Form&) override {}
};

class QuietShell : public app::Shell {
public:
    void showMain(std::unique_ptr<forms::Form>) override {}
    void endProgram() override {}
    bool ending() const override { return false; }
};

struct DemoSession {
    DemoSession() {
        sibling::DemoOptions options;
        options.folder = folder.path();
        options.lines = 60;
        demo = sibling::buildDemoWorld(options);
        app::installShortDateFormat(std::make_shared<app::FixedShortDateFormat>("dd/MM/yyyy"));
        session.programFolder = folder.path();
        session.serverName = demo.serverName;
        session.sharedPassword = session.adminPassword = demo.saPassword;
        session.currentUser = demo.person;
        app::ConnectMaster(session);
        auto provisioning = app::databaseProvisioning();
        provisioning.provisionLogins(session);
        provisioning.upgradeSchema(session.db());
        session.closeConnection();
    }
    ~DemoSession() { app::installShortDateFormat(nullptr); }
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    testsupport::TempFolder folder{"tavrine-ui-world"};
    sibling::DemoSummary demo;
    app::Session session;
    QuietDialogs dialogs;
    QuietShell shell;
};

}  // namespace tavrine::uitest
