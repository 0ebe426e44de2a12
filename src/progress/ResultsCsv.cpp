#include "progress/ResultsCsv.h"
#include "platform/QtPath.h"
#include "progress/ResultColumns.h"

#include <QSaveFile>

namespace {
// A spreadsheet runs a cell that begins with = + - @ as a formula, and some trim a leading tab
// or carriage return first; a ' in front keeps such a text a text (OWASP's advice against CSV
// injection). File names reach the history, so any of them may be hostile.
bool beginsFormula(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// A spreadsheet set to the ';' list separator, as Polish ones are, splits every line at a ';'
// even inside our quotes, and one may split at tabs; a line break ends its record. Each piece
// after one of these is a cell of its own there, and since such a reader takes "" followed by
// text as that text, a piece that begins with a double quote is neutralised as well.
bool startsPiece(QChar c) {
    return c == u';' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString neutralised(const QString& text) {
    QString out;
    out.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 ? beginsFormula(c) : startsPiece(text[i - 1]) && (beginsFormula(c) || c == u'"'))
            out += u'\'';
        out += c;
    }
    return out;
}

void appendField(QString& out, const QString& field) {
    const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') ||
                        field.contains(u'\n');
    if (!quoted) {
        out += field;
        return;
    }
    out += u'"';
    for (const QChar c : field) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

// The numbers are the program's own (digits, a '.' before the tenths, a '-' never recorded but
// harmless): they stay numbers for the spreadsheet.
template <class Cell>
void appendRecord(QString& out, Cell cell) {
    for (int column = 0; column < resultColumnCount; ++column) {
        if (column > 0)
            out += u',';
        const ResultColumn c = ResultColumn(column);
        appendField(out, resultColumnIsNumber(c) ? cell(c) : neutralised(cell(c)));
    }
    out += QStringLiteral("\r\n");
}

// Cells as a window shows them are texts, whatever they hold.
void appendTextRecord(QString& out, const QStringList& cells) {
    for (qsizetype column = 0; column < cells.size(); ++column) {
        if (column > 0)
            out += u',';
        appendField(out, neutralised(cells[column]));
    }
    out += QStringLiteral("\r\n");
}

// The byte-order mark tells a spreadsheet the text is UTF-8: without it the Polish letters come
// out in the system's code page.
QString byteOrderMark() {
    return QString(u'\uFEFF');
}

std::string headerBytes() {
    QString out = byteOrderMark();
    appendRecord(out, resultColumnTitle);
    return out.toStdString();
}

std::string recordBytes(const std::vector<ResultRow>& rows) {
    QString out;
    for (const ResultRow& row : rows)
        appendRecord(out, [&row](ResultColumn column) { return resultCellText(row, column); });
    return out.toStdString();
}

[[noreturn]] void cannotWrite(const std::filesystem::path& file) {
    throw AppError(QStringLiteral("Nie można zapisać pliku: ") + toQtPath(file));
}

// Replaces the file with the pieces nextBytes gives until an empty one, or leaves it as it was.
void writeCsvBytes(const std::function<std::string()>& nextBytes,
                   const std::filesystem::path& file) {
    QSaveFile out(toQtPath(file));
    if (!out.open(QIODevice::WriteOnly))
        cannotWrite(file);
    for (std::string bytes = nextBytes(); !bytes.empty(); bytes = nextBytes())
        if (out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            cannotWrite(file);
    if (!out.commit())
        cannotWrite(file);
}
} // namespace

std::string resultsCsv(const std::vector<ResultRow>& rows) {
    return headerBytes() + recordBytes(rows);
}

void writeResultsCsv(const std::vector<ResultRow>& rows, const std::filesystem::path& file) {
    bool given = false;
    writeResultsCsv(
        [&]() {
            if (given)
                return std::vector<ResultRow>();
            given = true;
            return rows;
        },
        file);
}

void writeResultsCsv(const ResultBatches& nextRows, const std::filesystem::path& file) {
    bool headerGiven = false;
    writeCsvBytes(
        [&]() {
            if (!headerGiven) {
                headerGiven = true;
                return headerBytes();
            }
            std::vector<ResultRow> rows = nextRows();
            return rows.empty() ? std::string() : recordBytes(rows);
        },
        file);
}

std::string tableCsv(const QStringList& titles, const std::vector<QStringList>& rows) {
    QString out = byteOrderMark();
    appendTextRecord(out, titles);
    for (const QStringList& row : rows)
        appendTextRecord(out, row);
    return out.toStdString();
}

void writeTableCsv(const QStringList& titles, const std::vector<QStringList>& rows,
                   const std::filesystem::path& file) {
    bool given = false;
    writeCsvBytes(
        [&]() {
            if (given)
                return std::string();
            given = true;
            return tableCsv(titles, rows);
        },
        file);
}
