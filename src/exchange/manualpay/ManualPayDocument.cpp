/*
 * Turns manual_pay result rows into ReportedLine values and builds an XML tree of them with
 * libxml2. The constructor creates a document whose root is NewDataSet. Each add call appends a
 * Table child holding ten text elements in a fixed order. bytes serialises only the root into a
 * Windows-1252 buffer, then wraps it in a hand-written declaration and CR LF. The private Tree
 * owns the libxml document until the destructor frees it, and every node added hangs under its
 * root.
 */
#include "exchange/manualpay/ManualPayDocument.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <stdexcept>

#include "common/Dates.h"

namespace tavrine::exchange::manualpay {

namespace {

// Casts narrow text to libxml's unsigned character type without touching the bytes.
const xmlChar* x(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Any value that is not a DateTime, such as a NULL Pro_TRAN, becomes an empty string, which add
// then writes as an empty element.
std::string monthFirstOrEmpty(const sql::Value& value) {
    return value.kind() == sql::Value::Kind::DateTime ? monthFirst(value.asDateTime()) : std::string();
}

}  // namespace

ReportedLine reportedLine(const sql::ResultSet& row) {
    // Columns are read by name. AMOUNT goes through toInteger and back to text, so an amount of
    // 1500 becomes "1500" with no decimals.
    return {.transactionDate = monthFirstOrEmpty(row["DT_TRAN"]),
            .reference = row["REF_NO"].toText(),
            .account = row["Acctno"].toText(),
            .amount = std::to_string(row["AMOUNT"].toInteger()),
            .flag = row["FLAG"].toText(),
            .processDate = monthFirstOrEmpty(row["Pro_TRAN"]),
            .remarks = row["Remarks"].toText()};
}

struct ManualPayDocument::Tree {
    xmlDocPtr doc = nullptr;
    xmlNodePtr root = nullptr;
};

ManualPayDocument::ManualPayDocument() : tree_(std::make_unique<Tree>()) {
    tree_->doc = xmlNewDoc(x("1.0"));
    tree_->root = xmlNewDocNode(tree_->doc, nullptr, x("NewDataSet"), nullptr);
    if (!tree_->doc || !tree_->root) throw std::runtime_error("Cannot build the XML document");
    xmlDocSetRootElement(tree_->doc, tree_->root);
}

// Freeing the document also frees the root and every Table node added under it.
ManualPayDocument::~ManualPayDocument() { xmlFreeDoc(tree_->doc); }

void ManualPayDocument::add(const ReportedLine& line) {
    xmlNodePtr table = xmlNewChild(tree_->root, nullptr, x("Table"), nullptr);
    // Pairs of element name and value in output order. A null value marks an element the row does
    // not supply, and it is written empty.
    const std::pair<const char*, const std::string*> elements[] = {
        {"DT_TRAN", &line.transactionDate}, {"REF_NO", &line.reference},    {"CR_IFSC", nullptr},
        {"CR_ACCOUNT", &line.account},      {"CURRENCY", nullptr},          {"AMOUNT", &line.amount},
        {"FLAG", &line.flag},               {"UTR_NO", nullptr},            {"PROCESS_DT", &line.processDate},
        {"REJECTION_REASON", &line.remarks},
    };
    static const std::string kCurrency = "Rupee";
    for (const auto& [name, text] : elements) {
        // CURRENCY takes the fixed text whatever its table entry holds, so every Table carries
        // "Rupee".
        const std::string* value = std::string_view(name) == "CURRENCY" ? &kCurrency : text;
        // xmlNewTextChild escapes the text; an empty value gives an empty element.
        xmlNewTextChild(table, nullptr, x(name), value && !value->empty() ? x(value->c_str()) : nullptr);
    }
}

std::string ManualPayDocument::bytes() const {
    xmlBufferPtr buffer = xmlBufferCreate();
    // XML_SAVE_NO_DECL stops libxml from writing its own declaration, which would name the
    // encoding. The declaration without encoding is prepended by hand below.
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "windows-1252", XML_SAVE_NO_DECL);
    if (!save) {
        xmlBufferFree(buffer);
        throw std::runtime_error("Cannot write the XML document in Windows-1252");
    }
    const long written = xmlSaveTree(save, tree_->root);
    xmlSaveClose(save);
    // The content is copied before written is checked, so the buffer is freed on the failure path
    // as well.
    std::string root(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    if (written < 0) throw std::runtime_error("Cannot write the XML document");
    // The declaration is followed by CR LF, and the text ends with CR LF after the root element.
    return "<?xml version=\"1.0\"?>\r\n" + root + "\r\n";
}

}  // namespace tavrine::exchange::manualpay
