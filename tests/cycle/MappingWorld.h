#pragma once
// The office mapping and import windows' world: the sibling system on the program folder's embedded server,
// the work database provisioned and its offices loaded unmapped, a local store, the main window
// with the cycle entries disabled as its start-up leaves them before the head office is mapped.
#include <memory>
#include <string>

#include "app/MainWindowWorld.h"
#include "app/settings/LocalStore.h"
#include "app/shell/Session.h"
#include "db/OfficeLoading.h"
#include "support/FileText.h"

namespace tavrine::cycle {

struct MappingWorld : app::mainwin::MainWindowWorld {
    app::Session session;

    MappingWorld() {
        db::refillOffices(*db);
        app::LocalStore::open(folder.path(), true);
        session.programFolder = folder.path();
        session.serverName = "(embedded)";
        session.currentUser = user;
        app::disableMenus(window, {"faccounts", "Ecbsdata", "TTUMFILE", "RTransaction", "Pdata", "corstatus"});
    }

    void mapOffice(const std::string& poname, const std::string& solId) {
        db->execute("update kolvazal.dbo.poinfo set status = 'Y', sol_id = " + sql::quoted(solId) +
                    " where poname = " + sql::quoted(poname));
    }

    std::string poinfo(const std::string& pocode) {
        auto row = db->query("select sol_id, status from kolvazal.dbo.poinfo where pocode = " + sql::quoted(pocode));
        if (!row->next()) return "(none)";
        return (row->at(0).isNull() ? "NULL" : row->at(0).toText()) + "|" + (row->at(1).isNull() ? "NULL" : row->at(1).toText());
    }
};

// The lines of a report file, each ended by CR LF.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace tavrine::cycle
