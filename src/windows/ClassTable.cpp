/*
 * Turns a learner's overview into a row of read-only cells for the class table, plus the text
 * helpers for names, trends, time and weak keys. Each cell carries its display text and a separate
 * sort value under classSortRole, so numbers sort as numbers and a missing value sorts as -1.
 * markClassRow writes the mark cell and tints the whole row. It runs when a row is built and again
 * when the class's targets change.
 */
#include "windows/ClassTable.h"

#include "platform/Cp1250.h"

#include <QLocale>
#include <QStandardItem>
#include <cmath>
#include <string>

namespace {
const QString noValue = QStringLiteral("—");

QString numberText(double value, int decimals) {
    QLocale locale;
    // The default locale's decimal sign is kept, but not its group separator, so 1234.5 with one
    // decimal shows as "1234,5" in a comma locale rather than "1 234,5".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// The sort value is stored apart from the text, so the proxy can sort on classSortRole instead of
// on what is shown.
QStandardItem* cell(const QString& text, const QVariant& sortValue) {
    auto* item = new QStandardItem(text);
    item->setData(sortValue, classSortRole);
    item->setEditable(false);
    return item;
}

QStandardItem* numberCell(const QString& text, const QVariant& sortValue) {
    QStandardItem* item = cell(text, sortValue);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Covers the ASCII breaks, NEL and the Unicode line and paragraph separators, so none of them can
// start a new line in a cell.
bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
} // namespace

QString classColumnTitle(ClassColumn column) {
    switch (column) {
    case ClassColumn::Name:
        return QStringLiteral("Uczeń");
    case ClassColumn::LastActivity:
        return QStringLiteral("Ostatnia aktywność");
    case ClassColumn::Lessons:
        return QStringLiteral("Lekcje");
    case ClassColumn::PractisedTime:
        return QStringLiteral("Czas ćwiczeń");
    case ClassColumn::Speed:
        return QStringLiteral("Prędkość");
    case ClassColumn::Accuracy:
        return QStringLiteral("Dokładność");
    case ClassColumn::CourseStage:
        return QStringLiteral("Etap kursu");
    case ClassColumn::WeakestKeys:
        return QStringLiteral("Najsłabsze klawisze");
    case ClassColumn::Mark:
        return QStringLiteral("Cel");
    }
    return {};
}

QString oneLineName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // For "a\r\nb" the \r is dropped and the \n becomes ↵, giving "a↵b". A lone \r still
        // yields one ↵.
        if (c == u'\r' && i + 1 < name.size() && name[i + 1] == u'\n')
            continue; // one break, not two
        if (isLineBreak(c))
            out += QChar(0x21B5);
        else if (c.category() == QChar::Other_Control)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += c;
    }
    return out;
}

QString trendText(const TrendFigure& figure, int decimals) {
    const QString value = numberText(figure.value, decimals);
    const std::optional<double> change = figure.change();
    if (!change)
        return value;
    // Rounded as the value is shown, so that a change too small to show reads as none.
    const double scale = std::pow(10.0, decimals);
    // Example with one decimal: a change of 0.04 gives round(0.4)/10 = 0 and reads "→ 0,0", while
    // 0.06 gives 0.1 and reads "↑ +0,1".
    const double shown = std::round(*change * scale) / scale;
    if (shown > 0)
        return value + QStringLiteral(" ↑ +") + numberText(shown, decimals);
    // The number after the minus glyph is the absolute value.
    if (shown < 0)
        return value + QStringLiteral(" ↓ −") + numberText(-shown, decimals);
    return value + QStringLiteral(" → ") + numberText(0, decimals);
}

QString practisedTimeText(std::int64_t ms) {
    // Negative times count as zero, and minutes are truncated, so 59 999 ms is "0 min". 11 100 000
    // ms is 185 minutes, shown as "3 h 05 min" with the minutes padded to two digits.
    const std::int64_t minutes = std::max<std::int64_t>(ms, 0) / 60'000;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString weakKeysText(const std::vector<WeakClassKey>& keys) {
    QStringList names;
    for (const WeakClassKey& k : keys)
        names << (k.byte == ' ' ? QStringLiteral("spacja")
                                : fromCp1250ForDisplay(std::string(1, char(k.byte))));
    return names.join(u' ');
}

QString targetMarkText(TargetMark mark) {
    switch (mark) {
    case TargetMark::Below:
        return QStringLiteral("poniżej celu");
    case TargetMark::Within:
        return QStringLiteral("w celu");
    case TargetMark::Above:
        return QStringLiteral("powyżej celu");
    // None falls through to the dash, the same text used for a missing value.
    case TargetMark::None:
        break;
    }
    return noValue;
}

QColor targetMarkColour(TargetMark mark) {
    switch (mark) {
    case TargetMark::Below:
        return QColor(255, 210, 210);
    case TargetMark::Above:
        return QColor(210, 242, 210);
    case TargetMark::Within:
    // Within and None both return an invalid colour, which markClassRow takes as "clear the
    // background".
    case TargetMark::None:
        break;
    }
    return {};
}

QList<QStandardItem*> classRowItems(const LearnerOverview& learner, TargetMark mark) {
    QList<QStandardItem*> row;
    const QString name = oneLineName(learner.name);
    QStandardItem* nameCell = cell(name, name);
    // The uid rides on the name cell, so the row can be traced back to a learner.
    nameCell->setData(learner.learnerUid, classLearnerRole);
    row << nameCell;
    if (learner.lastActivity.isValid())
        row << cell(learner.lastActivity.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                    learner.lastActivity.toMSecsSinceEpoch());
    else
        row << cell(noValue, qint64(-1));
    row << numberCell(QString::number(learner.lessons), qint64(learner.lessons));
    row << numberCell(practisedTimeText(learner.practisedMs), qint64(learner.practisedMs));
    // Without a lesson in the period there is no speed to show, and 0 would read as one.
    const bool practised = learner.lessons > 0;
    // With no lessons the speed and accuracy cells show the dash and sort as -1.0.
    row << numberCell(practised ? trendText(learner.speed, 0) : noValue,
                      practised ? learner.speed.value : -1.0);
    row << numberCell(practised ? trendText(learner.accuracy, 1) : noValue,
                      practised ? learner.accuracy.value : -1.0);
    const QString stage = learner.courseStage ? oneLineName(*learner.courseStage) : noValue;
    row << cell(stage, stage);
    const QString keys = weakKeysText(learner.weakestKeys);
    row << cell(keys, keys);
    // The mark cell starts empty; markClassRow fills in its text and sort value right after.
    row << cell(QString(), QVariant());
    markClassRow(row, mark);
    return row;
}

void markClassRow(const QList<QStandardItem*>& row, TargetMark mark) {
    // Expects one cell per column in ClassColumn order, as classRowItems builds it.
    QStandardItem* markCell = row[int(ClassColumn::Mark)];
    markCell->setText(targetMarkText(mark));
    // The mark sorts by its enum value, so rows with the same mark group together.
    markCell->setData(int(mark), classSortRole);
    const QColor colour = targetMarkColour(mark);
    for (QStandardItem* item : row) {
        // Clearing BackgroundRole, rather than leaving the old brush, lets a row that was red or
        // green go back to the view's default once new targets put it within range.
        if (colour.isValid())
            item->setBackground(colour);
        else
            item->setData(QVariant(), Qt::BackgroundRole);
    }
}
