#include "progress/ResultsCsv.h"
#include "platform/QtPath.h"
#include "progress/ResultColumns.h"

#include <QSaveFile>

namespace {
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

template <class Cell>
void appendRecord(QString& out, Cell cell) {
    for (int column = 0; column < resultColumnCount; ++column) {
        if (column > 0)
            out += u',';
        appendField(out, cell(ResultColumn(column)));
    }
    out += QStringLiteral("\r\n");
}
} // namespace

std::string resultsCsv(const std::vector<ResultRow>& rows) {
    QString out;
    appendRecord(out, resultColumnTitle);
    for (const ResultRow& row : rows)
        appendRecord(out, [&row](ResultColumn column) { return resultCellText(row, column); });
    return out.toStdString();
}

void writeResultsCsv(const std::vector<ResultRow>& rows, const std::filesystem::path& file) {
    const std::string bytes = resultsCsv(rows);
    QSaveFile out(toQtPath(file));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit())
        throw AppError(QStringLiteral("Nie można zapisać pliku: ") + toQtPath(file));
}
