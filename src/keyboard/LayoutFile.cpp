#include "keyboard/LayoutFile.h"

#include "datafiles/DataFileReader.h"
#include "platform/AppError.h"
#include "platform/MessageBox.h"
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
    if (line[0] == '#')
        return LayoutLineResult::Applied;
    if (!isFieldLetter(line[0]))
        return LayoutLineResult::Skipped;
    if (line.size() < 2)
        throw AppError(QStringLiteral("Range check error"));
    if (line[1] != ':')
        return LayoutLineResult::Fatal;
    if (line.size() == 2)
        throw AppError(badFormat);
    // Trailing blanks belong to the value: "t:Tab " labels the key "Tab ".
    const std::string value(withoutLeadingBlanks(line.substr(2)));
    key& k = lastKey(rows);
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
        k.width = strToFloat(value);
        break;
    default:
        k.height = strToFloat(value);
        break;
    }
    return LayoutLineResult::Applied;
}

bool showLayoutLineResult(LayoutLineResult result) {
    switch (result) {
    case LayoutLineResult::Applied:
        return false;
    case LayoutLineResult::Skipped:
        messageBox(badFormat, QStringLiteral("Info"), MB_ICONSTOP);
        return false;
    case LayoutLineResult::Fatal:
        messageBox(badFormat, QStringLiteral("Error"), MB_ICONSTOP);
        return true;
    }
    return false;
}

void loadKeyboardLayout(keyb& keyboard, const std::filesystem::path& path) {
    const WordList lines = readDataFile(path);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (showLayoutLineResult(parseLayoutLine(keyboard.rows, lines[i])))
            throw AppError(badFormat);
}
