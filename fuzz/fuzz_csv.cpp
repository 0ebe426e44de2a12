// libFuzzer target for the results CSV: random rows written through the export and read back
// with a strict RFC 4180 reader of its own. Every text cell must come back as it was, with a '
// before each character that a spreadsheet would take for the start of a formula, quoted only
// when it must be; every number must come back as the same number, never quoted or guarded.
#include "FuzzCheck.h"
#include "progress/ResultColumns.h"
#include "progress/ResultsCsv.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {
std::filesystem::path file;

struct Field {
    std::string text;
    bool quoted = false;
};
using Record = std::vector<Field>;

bool isOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

// The grammar of RFC 4180 with CRLF after every record, after a UTF-8 byte-order mark; anything
// else (a bare quote or line break, text after a closing quote) is a finding.
std::vector<Record> readCsv(std::string_view s) {
    FUZZ_CHECK(s.substr(0, 3) == "\xEF\xBB\xBF");
    std::size_t i = 3;
    std::vector<Record> records;
    while (i < s.size()) {
        Record record;
        for (;;) {
            Field field;
            if (i < s.size() && s[i] == '"') {
                field.quoted = true;
                for (++i;; ++i) {
                    FUZZ_CHECK(i < s.size());
                    if (s[i] != '"') {
                        field.text += s[i];
                    } else if (i + 1 < s.size() && s[i + 1] == '"') {
                        field.text += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
            } else {
                for (; i < s.size() && s[i] != ',' && s[i] != '\r'; ++i) {
                    FUZZ_CHECK(s[i] != '"' && s[i] != '\n');
                    field.text += s[i];
                }
            }
            record.push_back(std::move(field));
            FUZZ_CHECK(i < s.size());
            if (s[i] == ',') {
                ++i;
                continue;
            }
            FUZZ_CHECK(s.substr(i, 2) == "\r\n");
            i += 2;
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// The text cell as it must read back, byte by byte over UTF-8 (whose multi-byte sequences hold
// no ASCII): a ' before = + - @ tab or CR at the start, and before any of those or a double
// quote right after a ';', tab, CR or LF.
std::string guarded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool formula = isOneOf(text[i], "=+-@\t\r");
        if (i == 0 ? formula : isOneOf(text[i - 1], ";\t\r\n") && (formula || text[i] == '"'))
            out += '\'';
        out += text[i];
    }
    return out;
}

// Read the other way round: no piece that a spreadsheet may take for a cell begins a formula.
bool beginsNoFormula(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 && isOneOf(text[i], "=+-@\t\r"))
            return false;
        if (i > 0 && isOneOf(text[i - 1], ";\t\r\n") && isOneOf(text[i], "=+-@\t\r\""))
            return false;
    }
    return true;
}

bool mustBeQuoted(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Tenths of a second rounded half away from zero, worked out in floating point: ms / 100 is
// exact enough for an int32 that no tie is missed.
std::string secondsText(std::int32_t ms) {
    const long tenths = std::lround(ms / 100.0);
    const long magnitude = std::labs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10);
}

std::string fileBytes() {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

QString consumeText(FuzzedDataProvider& data) {
    return QString::fromUtf8(data.ConsumeRandomLengthString(80));
}

ResultRow consumeRow(FuzzedDataProvider& data) {
    ResultRow row;
    row.kind = consumeText(data);
    row.dictionary = consumeText(data);
    row.grade = consumeText(data);
    row.typed = data.ConsumeIntegral<std::int32_t>();
    row.errors = data.ConsumeIntegral<std::int32_t>();
    row.elapsedMs = data.ConsumeIntegral<std::int32_t>();
    row.speed = data.ConsumeIntegral<std::int32_t>();
    row.wpm = data.ConsumeIntegral<std::int32_t>();
    row.effective = data.ConsumeIntegral<std::int32_t>();
    // Years 1 to 9999, or no time at all.
    if (data.ConsumeBool())
        row.finishedAt = QDateTime::fromMSecsSinceEpoch(
            data.ConsumeIntegralInRange<qint64>(-62'135'596'800'000, 253'402'300'799'999));
    return row;
}

std::string numberText(const ResultRow& row, ResultColumn column) {
    switch (column) {
    case ResultColumn::Typed:
        return std::to_string(row.typed);
    case ResultColumn::Errors:
        return std::to_string(row.errors);
    case ResultColumn::Seconds:
        return secondsText(row.elapsedMs);
    case ResultColumn::Speed:
        return std::to_string(row.speed);
    case ResultColumn::Wpm:
        return std::to_string(row.wpm);
    case ResultColumn::Effective:
        return std::to_string(row.effective);
    default:
        std::abort();
    }
}

std::string textOf(const ResultRow& row, ResultColumn column) {
    switch (column) {
    case ResultColumn::Date:
        return resultDateText(row.finishedAt).toStdString();
    case ResultColumn::Kind:
        return row.kind.toStdString();
    case ResultColumn::Dictionary:
        return row.dictionary.toStdString();
    case ResultColumn::Grade:
        return row.grade.toStdString();
    default:
        std::abort();
    }
}

void checkField(const Field& field, const std::string& expected) {
    FUZZ_CHECK(field.text == expected);
    FUZZ_CHECK(field.quoted == mustBeQuoted(expected));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                          ? "/dev/shm"
                                          : std::filesystem::temp_directory_path();
    file = dir / ("kalvo-fuzz-csv-" + std::to_string(getpid()) + ".csv");
    std::atexit([] { std::filesystem::remove(file); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    std::vector<ResultRow> rows(provider.ConsumeIntegralInRange(0, 6));
    for (ResultRow& row : rows)
        row = consumeRow(provider);

    writeResultsCsv(rows, file);
    const std::string bytes = fileBytes();
    FUZZ_CHECK(bytes == resultsCsv(rows));

    const std::vector<Record> records = readCsv(bytes);
    FUZZ_CHECK(records.size() == rows.size() + 1);
    for (const Record& record : records)
        FUZZ_CHECK(record.size() == std::size_t(resultColumnCount));
    for (int c = 0; c < resultColumnCount; ++c)
        checkField(records[0][std::size_t(c)], resultColumnTitle(ResultColumn(c)).toStdString());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < resultColumnCount; ++c) {
            const ResultColumn column = ResultColumn(c);
            const Field& field = records[r + 1][std::size_t(c)];
            if (resultColumnIsNumber(column)) {
                checkField(field, numberText(rows[r], column));
            } else {
                checkField(field, guarded(textOf(rows[r], column)));
                FUZZ_CHECK(beginsNoFormula(field.text));
            }
        }
        // The time reads back to the second, or is empty when there was none.
        const std::string& date = records[r + 1][0].text;
        FUZZ_CHECK(date.empty() == !rows[r].finishedAt.isValid());
    }
    return 0;
}
