// The main window's option handlers of the statistics panel and the auto-stop.
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"
#include "exercise/Pause.h"
#include "platform/Notebook.h"
#include "platform/Panels.h"

#include <QAction>

// Each option item is wired to its own handler.
void MainWindow::connectOptionHandlers() {
    connectItem(showStatisticsAction, &MainWindow::onShowStatistics);
    connectItem(speedChartsAction, &MainWindow::onSpeedCharts);
    connectItem(autoStopAction, &MainWindow::onAutoStop);
    connectItem(delay2sAction, &MainWindow::onDelay2s);
    connectItem(delay3sAction, &MainWindow::onDelay3s);
    connectItem(delay5sAction, &MainWindow::onDelay5s);
    connectItem(delay8sAction, &MainWindow::onDelay8s);
    connectItem(delay12sAction, &MainWindow::onDelay12s);
}

// Hidden, the statistics panel gives its width to the text area (the splitter's handle goes
// with it); shown again, it takes back the width it had.
void MainWindow::onShowStatistics() {
    // The handler reads the item's current mark and sets the opposite one itself.
    const bool show = !showStatisticsAction->isChecked();
    showStatisticsAction->setChecked(show);
    statisticsPanel->setVisible(show);
    // The layout is worked out again for the new visibility.
    onResize();
}

void MainWindow::onSpeedCharts() {
    // All three notebooks switch together between their chart page and their gauge page. The page
    // names must match the ones added in createStatisticsPanel.
    const bool charts = !speedChartsAction->isChecked();
    speedChartsAction->setChecked(charts);
    overallSpeedBook->setActivePage(charts ? QStringLiteral("SpeedChart")
                                           : QStringLiteral("SpeedProgress"));
    currentSpeedBook->setActivePage(charts ? QStringLiteral("AvSpeedChart")
                                           : QStringLiteral("AvSpeedProgress"));
    effectiveSpeedBook->setActivePage(charts ? QStringLiteral("ErrorChart")
                                             : QStringLiteral("ErrorProgress"));
    // With charts the panels get 115 pixels, the same height notebookIn gives them; the gauge
    // pages need only 56.
    const int height = charts ? 115 : 56;
    for (Panel* panel : {overallSpeedPanel, currentSpeedPanel, effectiveSpeedPanel})
        panel->setFixedHeight(height);
}

void MainWindow::onAutoStop() {
    // The item's mark takes whatever toggleAutoStop returns for the current mark.
    autoStopAction->setChecked(toggleAutoStop(autoStopAction->isChecked()));
}

// The chosen item is marked and the delay is stored in milliseconds. No other item's mark is
// changed here.
void MainWindow::setAutoStopDelay(QAction* item, std::int32_t ms) {
    item->setChecked(true);
    state.options.autoStopDelayMs = ms;
}

// These millisecond values equal the strings stored under auto_stop_delay_ms, so a restored value
// triggers the item with the same number.
void MainWindow::onDelay2s() {
    setAutoStopDelay(delay2sAction, 2000);
}
void MainWindow::onDelay3s() {
    setAutoStopDelay(delay3sAction, 3000);
}
void MainWindow::onDelay5s() {
    setAutoStopDelay(delay5sAction, 5000);
}
void MainWindow::onDelay8s() {
    setAutoStopDelay(delay8sAction, 8000);
}
void MainWindow::onDelay12s() {
    setAutoStopDelay(delay12sAction, 12000);
}
