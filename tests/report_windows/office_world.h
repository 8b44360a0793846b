/*
 * Supplies the office-report tests with a fixture world and one helper per table they seed. Each
 * helper builds one insert or update statement from its arguments and runs it through the
 * inherited run. The constructor empties four tables before any test adds rows. processed relies
 * on the inherited transaction helper and then fills the new row's CIF_ID.
 */
#pragma once
// The processing reports' world with the savings system's branch offices, ledger, index register
// and the NIC database emptied too, so that each office-report test holds only its own rows.
#include <string>

#include "processing_world.h"

namespace tavrine::reports::office::testing {

using processing::testing::dashes;
using processing::testing::fileOf;
using processing::testing::kDay;
using processing::testing::L;
using processing::testing::R;

// The same table as the last one the constructor empties, without its database prefix.
inline constexpr const char* kNicTable = "NIC_462001";

struct OfficeWorld : processing::testing::ProcessingWorld {
    OfficeWorld() {
        for (const char* table : {"post.qmr.bo_details", "post.qmr.ledger", "post.qmr.indexreg",
                                  "kolva_nic.dbo.NIC_462001"})
            run(std::string("delete from ") + table);
    }

    // The scheme defaults to SB; every branch row gets the same pocode.
    void branchAccount(const std::string& account, const std::string& branch, const char* scheme = "SB") {
        run("insert into post.qmr.bo_details (acctno, branch_name, scheme, pocode) values ('" + account + "', '" +
            branch + "', '" + scheme + "', '46200100')");
    }
    // A processed (or other status) line of the history, processed at `stamp`.
    void processed(const std::string& account, const std::string& reference, const std::string& amount,
                   const std::string& stamp, const char* status = "P") {
        // The Tavrine number is T plus the account, and the FTO number is FTO- plus the reference.
        transaction("'" + account + "', 'T" + account + "', '11223344', '01/12/2026', "
                    "'6F9619FF-8B86-D011-B42D-00C04FC96401', '" + reference + "', 'PO7', " + amount +
                    ", 'FTO-" + reference + "', '12/01/2026', '" + status + "', '" + stamp + "', NULL, 1, NULL");
        // Rows are matched by reference number, so references must differ between rows, or the CIF
        // of the last call lands on all of them.
        run("update kolvazal.dbo.TavrineTransactions set CIF_ID = 'C" + account + "' where ReferenceNo = '" + reference + "'");
    }
    // The pocode and the day take their defaults when the test gives none.
    void ledger(const std::string& account, const std::string& amount, const std::string& remarks, const char* type,
                const char* pocode = "46200100", const char* day = "12/08/2026") {
        run("insert into post.qmr.ledger (acctno, amount, lotdate, remarks, transtype, pocode) values ('" + account +
            "', " + amount + ", '" + day + "', '" + remarks + "', '" + type + "', '" + pocode + "')");
    }
    void depositor(const std::string& account, const std::string& name) {
        run("insert into post.qmr.indexreg (acctno, name1, pocode) values ('" + account + "', '" + name + "', '46200100')");
    }
    // There is no where clause, so every row of default_po_name gets the letter.
    void category(const char* letter) { run(std::string("update post.qmr.default_po_name set pocategory = '") + letter + "'"); }
};

}  // namespace tavrine::reports::office::testing
