#pragma once
// Statement texts of the processed-data update. `Source` names the table a run works on: the
// staging table while the lines still sit there, the history when an earlier run copied them
// without completing them.
#include <string>
#include <string_view>
#include <vector>

namespace tavrine::cycle::update {

enum class Source { Staging, History };

std::string historyDatesToComplete();
std::string stagedDatesToComplete();

std::string linesWithoutFileNumber(Source source);
std::string linesToUpdate(Source source);
std::string undateFtosWithOpenLines(Source source);
// `monthFirstDay` is the chosen prepared date as mm/dd/yyyy.
std::string markDateProcessed(Source source, std::string_view monthFirstDay);
std::string dateInvalidLines(Source source);
// Copies the staged rows the history does not hold yet.
std::string copyStagingIntoHistory();
std::string linesStillExtracted(Source source);
std::string emptyStaging();
// Staged rows already in the history: stale copies left by an incomplete run.
std::string removeStagedCopiesInHistory();

// The write-back of a step (11: first, 12: second) and the stamp of exactly the rows it wrote.
std::string firstWriteBack(Source source);
std::string firstStamp(Source source);
std::string secondWriteBack(Source source);
std::string secondStamp(Source source);

std::string duplicatesTableExists();
std::string duplicatesCount();
std::string stampDuplicates();
std::string returnDuplicates();
std::string dropDuplicates();

std::string completeFtos();
// `ftoList` is "('serial','serial',...)" as built by ftoList().
std::string ftoList(const std::vector<std::string>& serials);
std::string closeFtoLines(std::string_view ftoList);
std::string closeFtoHeaders(std::string_view ftoList, std::string_view operatorName);
std::string stampFtoHeaders(std::string_view ftoList);

}  // namespace tavrine::cycle::update
