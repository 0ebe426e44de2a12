// The class window's table: its columns, and the text and sort value of each learner's cells.
#pragma once

#include "classroom/ClassOverview.h"
#include "classroom/TargetMark.h"

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

class QStandardItem;

enum class ClassColumn {
    Name,
    LastActivity,
    Lessons,
    PractisedTime,
    Speed,
    Accuracy,
    CourseStage,
    WeakestKeys,
    Mark,
};
inline constexpr int classColumnCount = int(ClassColumn::Mark) + 1;

// What the table sorts by: numbers as numbers, texts as texts.
inline constexpr int classSortRole = Qt::UserRole + 1;
// The learner's id, on the name's cell.
inline constexpr int classLearnerRole = Qt::UserRole + 2;

QString classColumnTitle(ClassColumn column);

// A name exactly as written, but on one line: a line break shows as ↵ and any other control
// character as the replacement glyph.
QString oneLineName(const QString& name);
// "182 ↑ +12": the figure over the period and how the newest exercises moved from those
// before them, with the locale's decimal sign.
QString trendText(const TrendFigure& figure, int decimals);
// "45 min", "3 h 05 min".
QString practisedTimeText(std::int64_t ms);
// "ł ę ż", the space as "spacja".
QString weakKeysText(const std::vector<WeakClassKey>& keys);
QString targetMarkText(TargetMark mark);
// Light red below the target, light green above it; an invalid colour leaves the row as it is.
QColor targetMarkColour(TargetMark mark);

// The learner's row, coloured by the mark.
QList<QStandardItem*> classRowItems(const LearnerOverview& learner, TargetMark mark);
// Sets the mark's cell and the row's colour again.
void markClassRow(const QList<QStandardItem*>& row, TargetMark mark);
