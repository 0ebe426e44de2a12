// The results that wait for the store, one line each in a file of their own beside it, appended
// and flushed to the disk, so that a quit, a crash or a torn last line costs none of the others.
#pragma once

#include "progress/ResultRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "progress.sqlite.pending" beside "progress.sqlite".
inline std::filesystem::path journalOf(const std::filesystem::path& store) {
    std::filesystem::path journal = store;
    journal += ".pending";
    return journal;
}

// The line of one record, with its line feed: a checksum, then the record as JSON.
std::string journalLine(const ResultRecord& record);
// The record of a line without its line feed; nothing when the line is torn, damaged or not one
// of ours.
std::optional<ResultRecord> journalRecord(std::string_view line);

// The journal, locked against the other running copies of the program while this lives, so that
// reading it, writing its records to the store and removing it is one step. Every failure raises
// AppError.
class LockedJournal {
public:
    enum class Open { Existing, Create };
    // With Existing and no journal there is nothing to read and nothing is held.
    LockedJournal(const std::filesystem::path& file, Open open);
    ~LockedJournal();
    LockedJournal(const LockedJournal&) = delete;
    LockedJournal& operator=(const LockedJournal&) = delete;

    bool exists() const { return fd_ >= 0; }
    // Every whole record in the order written; torn and damaged lines are left out.
    std::vector<ResultRecord> read() const;
    // Adds the records at the end and has them on the disk before it returns.
    void append(const std::vector<ResultRecord>& records);
    // Everything it held is in the store.
    void remove();

private:
    std::filesystem::path file_;
    int fd_ = -1;
};
