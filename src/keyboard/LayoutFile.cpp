/*
 * Reads a keyboard layout file into rows of keys, one command per line: "new row" and "new key"
 * append an empty row or key, blank lines and lines starting with '#' pass, and a field letter
 * followed by ':' sets that field on the last key. parseLayoutLine classifies and applies one
 * line, layoutLineNotice turns that class into a notice, and loadKeyboardLayout runs both over
 * every line in order. It collects the notices and keeps the first exception, so the caller can
 * show the notices before raising the error.
 */
#include "keyboard/LayoutFile.h"

#include "datafiles/DataFileReader.h"
#include "platform/AppError.h"
#include "platform/StrToFloat.h"

#include <string>

namespace {
const QString badFormat = QStringLiteral("Nieprawidłowy format pliku!");

std::string_view withoutLeadingBlanks(std::string_view s) {
    const auto start = s.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

[[noreturn]] void listIndexError(long long index) {
    throw AppError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// Fields always go to the last key of the last row; a field line before any "new row" or "new key"
// raises the list index error with -1.
key& lastKey(KeyRows& rows) {
    if (rows.empty())
        listIndexError(-1);
    auto& row = rows.back();
    if (row.empty())
        listIndexError(-1);
    return row.back();
}

bool isFieldLetter(char c) {
    return c == 'n' || c == 't' || c == 'T' || c == 'w' || c == 'h';
}
} // namespace

LayoutLineResult parseLayoutLine(KeyRows& rows, std::string_view line) {
    line = withoutLeadingBlanks(line);
    if (line.empty())
        return LayoutLineResult::Applied;
    if (line == "new row") {
        rows.emplace_back();
        return LayoutLineResult::Applied;
    }
    if (line == "new key") {
        if (rows.empty())
            listIndexError(-1);
        rows.back().emplace_back();
        return LayoutLineResult::Applied;
    }
    // Checked after the two commands, so "#" only ever marks a comment line.
    if (line[0] == '#')
        return LayoutLineResult::Applied;
    if (!isFieldLetter(line[0]))
        return LayoutLineResult::Skipped;
    // A lone field letter raises "Range check error" instead of being returned as Fatal.
    if (line.size() < 2)
        throw AppError(QStringLiteral("Range check error"));
    if (line[1] != ':')
        return LayoutLineResult::Fatal;
    // "t:" raises the format error at once, while "t:   " passes and sets an empty label.
    if (line.size() == 2)
        throw AppError(badFormat);
    // Trailing blanks belong to the value: "t:Tab " labels the key "Tab ".
    const std::string value(withoutLeadingBlanks(line.substr(2)));
    key& k = lastKey(rows);
    // isFieldLetter has already passed the letter, so only 'h' can reach the default branch.
    switch (line[0]) {
    case 'n':
        k.name = value;
        break;
    case 't':
        k.topLabel = value;
        break;
    case 'T':
        k.bottomLabel = value;
        break;
    case 'w':
        // A value strToFloat cannot read raises from here, and loading stops on that line.
        k.width = strToFloat(value);
        break;
    default:
        k.height = strToFloat(value);
        break;
    }
    return LayoutLineResult::Applied;
}

std::optional<Notice> layoutLineNotice(LayoutLineResult result) {
    switch (result) {
    case LayoutLineResult::Applied:
        break;
    case LayoutLineResult::Skipped:
        return Notice{badFormat, QStringLiteral("Info"), NoticeIcon::Stop};
    case LayoutLineResult::Fatal:
        return Notice{badFormat, QStringLiteral("Error"), NoticeIcon::Stop};
    }
    return std::nullopt;
}

LayoutLoad loadKeyboardLayout(keyb& keyboard, const std::filesystem::path& path) {
    // This call sits outside the try, so errors from the reader propagate straight to the caller.
    FileContents<WordList> read = readDataFile(path);
    LayoutLoad load;
    if (read.notice)
        load.notices.push_back(*read.notice);
    const WordList& lines = read.value;
    try {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const LayoutLineResult result = parseLayoutLine(keyboard.rows, lines[i]);
            if (std::optional<Notice> notice = layoutLineNotice(result))
                load.notices.push_back(std::move(*notice));
            // The Fatal line's notice is already queued, so its error follows it; rows and keys
            // added by earlier lines stay in the keyboard.
            if (result == LayoutLineResult::Fatal)
                throw AppError(badFormat);
        }
    } catch (...) {
        // Raised only once the notices of the lines before it have been shown.
        load.error = std::current_exception();
    }
    return load;
}
