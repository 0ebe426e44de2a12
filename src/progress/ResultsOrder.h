// The order of the results history in SQL: numbers by value, texts in Polish order.
#pragma once

#include "progress/ResultColumns.h"

#include <QCollator>
#include <QSqlDatabase>
#include <QStringList>

struct ResultSelection;

// Texts in Polish alphabetical order with numbers by value ("Lekcja 2" before "Lekcja 10"),
// the same under every user locale.
QCollator polishCollator();

// Every value of a text column once, in Polish order.
QStringList distinctTexts(QSqlDatabase& db, ResultColumn column, const QString& fileName);

// A statement for the ids of the selection in its order, with :kind to bind when a kind is
// chosen. SQLite knows no Polish order: for a text column each value's place is first written
// into a table of the connection's own (TEMP, so a read-only file will do).
QString orderedIdsSql(QSqlDatabase& db, const ResultSelection& selection, const QString& fileName);
