#pragma once
// The manual-payment response document: an XML declaration without encoding, the root
// NewDataSet and one Table of ten elements per reported line, with no white space between
// elements, written in Windows-1252 and ended by CR LF. libxml2 builds and escapes it.
#include <memory>
#include <string>

#include "sql/Connection.h"

namespace tavrine::exchange::manualpay {

// One reported line as the document shows it.
struct ReportedLine {
    std::string transactionDate;  // mm/dd/yyyy
    std::string reference;
    std::string account;
    std::string amount;  // whole rupees
    std::string flag;
    std::string processDate;  // mm/dd/yyyy, or empty
    std::string remarks;
};

// The line of a manual_pay row (REF_NO, FLAG, DT_TRAN, Acctno, AMOUNT, Remarks, Pro_TRAN).
ReportedLine reportedLine(const sql::ResultSet& row);

class ManualPayDocument {
public:
    ManualPayDocument();
    ~ManualPayDocument();
    ManualPayDocument(const ManualPayDocument&) = delete;
    ManualPayDocument& operator=(const ManualPayDocument&) = delete;

    void add(const ReportedLine& line);
    // The file's bytes: the declaration on a line of its own, the root element, CR LF.
    std::string bytes() const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace tavrine::exchange::manualpay
