// The results history as a CSV file for spreadsheets.
#pragma once

#include "platform/AppError.h"
#include "progress/ProgressStore.h"

#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// UTF-8 with a byte-order mark, RFC 4180: a header row of the Polish column titles, CRLF after
// every record, fields with a comma, quote or line break quoted. A text that a spreadsheet would
// take for a formula gets a ' in front (see ResultsCsv.cpp). The same bytes under every locale.
std::string resultsCsv(const std::vector<ResultRow>& rows);

// Replaces the file as a whole or leaves it as it was; raises AppError
// "Nie można zapisać pliku: <path>" when it cannot be written.
void writeResultsCsv(const std::vector<ResultRow>& rows, const std::filesystem::path& file);

// The same file written a batch at a time, for a history too long to hold as one text: nextRows
// hands out the rows in order and an empty batch at the end. Its errors pass through, and the
// file is left as it was.
using ResultBatches = std::function<std::vector<ResultRow>()>;
void writeResultsCsv(const ResultBatches& nextRows, const std::filesystem::path& file);

// Any table in the same safe form, its titles first: every cell a text, neutralised like the
// results' texts (a window's table as it shows it).
std::string tableCsv(const QStringList& titles, const std::vector<QStringList>& rows);
void writeTableCsv(const QStringList& titles, const std::vector<QStringList>& rows,
                   const std::filesystem::path& file);
