/*
 * Shows one learner's results to the teacher in the history window's columns, read-only. The rows
 * are filled from the end of results, so its last entry is the table's first row. A button opens a
 * heat map built from keys_, which the dialog keeps and calls only when that map asks for its
 * sums.
 */
#include "windows/ClassLearnerDialog.h"

#include "platform/Guard.h"
#include "windows/HeatMapWindow.h"
#include "windows/ResultsTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ClassLearnerDialog::ClassLearnerDialog(keyb keyboard, const QString& name,
                                       const std::vector<ResultRow>& results,
                                       std::function<KeySummaries()> keys, const QString& period,
                                       QWidget* parent)
    : QDialog(parent), keyboard_(std::move(keyboard)), name_(name), keys_(std::move(keys)),
      period_(period) {
    setObjectName(QStringLiteral("ClassLearnerDialog"));
    setWindowTitle(QStringLiteral("Historia ucznia: ") + name_);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(760, 480);

    // The history window's columns and texts: the teacher reads the same figures the learner
    // does.
    table = new QTableWidget(int(results.size()), int(historyColumns.size()));
    table->setObjectName(QStringLiteral("table"));
    for (std::size_t c = 0; c < historyColumns.size(); ++c)
        table->setHorizontalHeaderItem(int(c),
                                       new QTableWidgetItem(resultsTableTitle(historyColumns[c])));
    int row = 0;
    // row counts up while r walks results backwards.
    for (auto r = results.rbegin(); r != results.rend(); ++r, ++row)
        for (std::size_t c = 0; c < historyColumns.size(); ++c) {
            auto* item = new QTableWidgetItem(resultsTableText(*r, historyColumns[c]));
            // Without Qt::ItemIsEditable the cells can be selected but never edited.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table->setItem(row, int(c), item);
        }
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->resizeColumnsToContents();

    heatMapButton = new QPushButton(QStringLiteral("&Mapa błędów ucznia"));
    heatMapButton->setObjectName(QStringLiteral("heatMapButton"));
    heatMapButton->setAutoDefault(false);
    closeButton = new QPushButton(QStringLiteral("Zamknij"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(heatMapButton);
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table, 1);
    layout->addLayout(buttonRow);

    // openHeatMap can raise whatever keys_ raises; the click runs it inside guard.
    connect(heatMapButton, &QPushButton::clicked, this,
            [this] { guard([this] { openHeatMap(); }); });
    connect(closeButton, &QPushButton::clicked, this, [this] { guard([this] { reject(); }); });
}

HeatMapWindow* ClassLearnerDialog::openHeatMap() {
    auto* window = new HeatMapWindow(
        keyboard_, [keys = keys_](int) { return keys(); }, this);
    // Parented to the dialog, the window is deleted when it closes, or with the dialog if that
    // goes first.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Mapa błędów: ") + name_);
    window->fixSpan(period_);
    window->show();
    return window;
}
