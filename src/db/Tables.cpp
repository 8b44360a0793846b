#include "db/Tables.h"

#include <algorithm>

#include "text/AsciiCase.h"

namespace tavrine::db {

namespace {

constexpr std::array<const TableDef*, 19> kAllTables{
    &tables::FilesReceived,       &tables::WorkerRecords,     &tables::FilesReceived_archive,
    &tables::WorkerRecords_archive, &tables::pos,             &tables::FilesReceivedback,
    &tables::WorkerRecordsback,   &tables::Environment,       &tables::Poinfo,
    &tables::Tavrinemaster,       &tables::TavrineTransactions, &tables::TavrineTrantemp,
    &tables::Tavrine_delete,      &tables::te_xmlfile,        &tables::manual_pay,
    &tables::worker_duplicate,    &tables::refto,             &tables::Ftozalcompare,
    &tables::FTOKOLVACompare,
};

constexpr std::array<const TableDef*, 5> kSiblingTables{
    &tables::FilesReceived, &tables::WorkerRecords, &tables::FilesReceived_archive,
    &tables::WorkerRecords_archive, &tables::pos,
};

constexpr std::array<const TableDef*, 8> kProvisionedTables{
    &tables::FilesReceivedback, &tables::WorkerRecordsback, &tables::Environment,
    &tables::Poinfo,            &tables::Tavrinemaster,     &tables::TavrineTransactions,
    &tables::TavrineTrantemp,   &tables::Tavrine_delete,
};

}  // namespace

std::string TableDef::qualifiedName() const {
    std::string text;
    text.append(database).append(".").append(schema).append(".").append(name);
    return text;
}

const ColumnDef* TableDef::column(std::string_view columnName) const {
    for (const ColumnDef& c : columns) {
        if (text::equalsNoCase(c.name, columnName)) return &c;
    }
    return nullptr;
}

std::span<const TableDef* const> allWorkTables() { return kAllTables; }

std::span<const TableDef* const> siblingOwnedWorkTables() { return kSiblingTables; }

std::span<const TableDef* const> provisionedWorkTables() { return kProvisionedTables; }

}  // namespace tavrine::db
