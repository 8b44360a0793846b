#pragma once
// Table names and stamp expressions as the start-up statements splice them.
#include <string>

#include "db/Stamps.h"
#include "db/Tables.h"
#include "sql/Value.h"

namespace tavrine::app::startup {

inline const std::string filesReceived = db::tables::FilesReceived.qualifiedName();
inline const std::string workerRecords = db::tables::WorkerRecords.qualifiedName();
inline const std::string filesReceivedBack = db::tables::FilesReceivedback.qualifiedName();
inline const std::string workerRecordsBack = db::tables::WorkerRecordsback.qualifiedName();
inline const std::string transactions = db::tables::TavrineTransactions.qualifiedName();
inline const std::string accountMap = db::tables::Tavrinemaster.qualifiedName();
inline const std::string ftoStamp{db::stamp::kFto};
inline const std::string lineStamp{db::stamp::kLine};

// A value read back from the server as the statements splice it: trimmed text.
std::string text(const sql::Value& value);

}  // namespace tavrine::app::startup
