// The statistics panel on the right of the main window: three speed displays, each a chart or a
// gauge page of a notebook, and the lesson panel with errors, progress, characters left and time.
#include "app/MainWindow.h"
#include "platform/Chart.h"
#include "platform/Gauge.h"
#include "platform/Notebook.h"
#include "platform/PanelSplitter.h"
#include "platform/Panels.h"
#include "platform/TopAlignedLayout.h"
#include "windows/WindowFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// This is the left-wall colour shared by all three speed charts.
constexpr TColor leftWallColour = 8454143;
// This width matches the statistics panel's minimum width. formLabel uses it to stretch labels up
// to the right edge.
constexpr int panelWidth = 200;

// A label reaches to the panel's right edge, so a longer text written at run time is not cut.
QLabel* formLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    // The width runs from x to 2 pixels short of the panel's edge; for example, at x 80 it is 200
    // - 80 - 2 = 118. The height is one font line plus 1.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(formFont());
    label->setGeometry(x, y, panelWidth - x - 2, QFontMetrics(formFont()).height() + 1);
    return label;
}

// The frame is placed at absolute coordinates on its parent and is not part of any layout.
Bevel* frameBevel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* bevel = new Bevel(parent, name);
    bevel->setGeometry(x, y, w, h);
    return bevel;
}

// Each gauge is 145 by 12 pixels. Placed at (24, 24) inside a frame at (16, 20) of 160 by 20, it
// leaves 8 pixels on the left, 7 on the right and 4 above and below.
Gauge* formGauge(QWidget* parent, const char* name, int x, int y, bool showText, TColor colour,
                 int maximum) {
    auto* gauge = new Gauge(parent);
    gauge->setObjectName(QString::fromLatin1(name));
    gauge->setGeometry(x, y, 145, 12);
    gauge->setFont(formFont());
    gauge->setShowText(showText);
    gauge->setForeColor(colour);
    gauge->setMaxValue(maximum);
    return gauge;
}

// The chart fills its notebook page through a zero-margin layout. Its left axis runs from -10 to
// 400, and 400 is also the speed gauges' maximum.
Chart* speedChart(QWidget* page, const char* name, const QString& title, TColor titleColour,
                  TColor gradientFrom, TColor gradientTo, TColor seriesColour, double increment) {
    auto* chart = new Chart(page);
    chart->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart);
    chart->setTitleLine(0, title);
    chart->setTitleFont(QStringLiteral("Arial"), 11, titleColour);
    chart->setBackgroundGradient(gradientFrom, gradientTo);
    chart->setLeftWallColour(leftWallColour);
    chart->setSeriesColour(seriesColour);
    chart->setLeftAxisMinimum(-10);
    chart->setLeftAxisMaximum(400);
    chart->setLeftAxisIncrement(increment);
    return chart;
}

// A lowered panel of the statistics panel holding one notebook that fills it.
Notebook* notebookIn(Panel* panel, const char* name) {
    // The 115-pixel height is the chart-mode height that onSpeedCharts sets again; gauge mode
    // lowers it to 56.
    panel->setFixedHeight(115);
    auto* book = new Notebook(panel);
    book->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(book);
    return book;
}
} // namespace

void MainWindow::createStatisticsPanel() {
    // The panels and splitters are stacked from the top in the order of the loop at the end of
    // this function.
    auto* stack = new TopAlignedLayout(statisticsPanel);

    // Each speed display is built the same way: a lowered panel, a notebook with its chart page
    // first and its gauge page second, and a PanelSplitter tied to that panel.
    overallSpeedPanel = new Panel(statisticsPanel, "overallSpeedPanel", Panel::Edge::Lowered);
    overallSpeedBook = notebookIn(overallSpeedPanel, "overallSpeedBook");
    overallSpeedChart = speedChart(
        overallSpeedBook->addPage(QStringLiteral("SpeedChart")), "overallSpeedChart",
        QStringLiteral("Prędkość średnia (ogólnie-CPM):"), clBlack, clWhite, clSilver, clGreen, 50);
    // The gauge page holds a caption, a frame, a gauge inside the frame and a value label, all at
    // fixed positions.
    QWidget* page = overallSpeedBook->addPage(QStringLiteral("SpeedProgress"));
    overallSpeedCaption =
        formLabel(page, "overallSpeedCaption", QStringLiteral("Prędkość średnia(ogólnie):"), 32, 4);
    overallSpeedFrame = frameBevel(page, "overallSpeedFrame", 16, 20, 160, 20);
    overallSpeedGauge = formGauge(page, "overallSpeedGauge", 24, 24, false, clTeal, 400);
    overallSpeedValue = formLabel(page, "overallSpeedValue", QStringLiteral("0(CPM)"), 80, 40);
    overallSpeedSplitter =
        new PanelSplitter(statisticsPanel, "overallSpeedSplitter", overallSpeedPanel, 3);

    // The effective-speed display goes second in the stack, although onSpeedCharts lists it third.
    effectiveSpeedPanel = new Panel(statisticsPanel, "effectiveSpeedPanel", Panel::Edge::Lowered);
    effectiveSpeedBook = notebookIn(effectiveSpeedPanel, "effectiveSpeedBook");
    effectiveSpeedChart = speedChart(
        effectiveSpeedBook->addPage(QStringLiteral("ErrorChart")), "effectiveSpeedChart",
        QStringLiteral("Prędkość średnia(faktycznie-CPM):"), clWhite, clLime, clGreen, clRed, 0);
    effectiveSpeedChart->setAxisLabelColour(clWhite); // readable on its dark green, like the title
    page = effectiveSpeedBook->addPage(QStringLiteral("ErrorProgress"));
    effectiveSpeedCaption = formLabel(page, "effectiveSpeedCaption",
                                      QStringLiteral("Prędkość średnia(faktycznie):"), 32, 4);
    effectiveSpeedFrame = frameBevel(page, "effectiveSpeedFrame", 16, 20, 160, 20);
    effectiveSpeedGauge = formGauge(page, "effectiveSpeedGauge", 24, 24, false, clGreen, 400);
    effectiveSpeedValue = formLabel(page, "effectiveSpeedValue", QStringLiteral("0(CPM)"), 80, 40);
    effectiveSpeedSplitter =
        new PanelSplitter(statisticsPanel, "effectiveSpeedSplitter", effectiveSpeedPanel, 3);

    currentSpeedPanel = new Panel(statisticsPanel, "currentSpeedPanel", Panel::Edge::Lowered);
    currentSpeedBook = notebookIn(currentSpeedPanel, "currentSpeedBook");
    currentSpeedChart = speedChart(currentSpeedBook->addPage(QStringLiteral("AvSpeedChart")),
                                   "currentSpeedChart", QStringLiteral("Prędkość chwilowa(CPM):"),
                                   clBlack, clWhite, clSilver, clGreen, 0);
    // The current-speed caption starts at x 56, not 32, because its text is shorter.
    page = currentSpeedBook->addPage(QStringLiteral("AvSpeedProgress"));
    currentSpeedCaption =
        formLabel(page, "currentSpeedCaption", QStringLiteral("Prędkość chwilowa:"), 56, 4);
    currentSpeedFrame = frameBevel(page, "currentSpeedFrame", 16, 20, 160, 20);
    currentSpeedGauge = formGauge(page, "currentSpeedGauge", 24, 24, false, clTeal, 400);
    currentSpeedValue = formLabel(page, "currentSpeedValue", QStringLiteral("0(CPM)"), 80, 40);
    currentSpeedSplitter =
        new PanelSplitter(statisticsPanel, "currentSpeedSplitter", currentSpeedPanel, 3);

    // The four bands below use 48 + 51 + 20 + 20 = 139 of this panel's 160 pixels.
    lessonPanel = new Panel(statisticsPanel, "lessonPanel", Panel::Edge::Lowered);
    lessonPanel->setFixedHeight(160);
    createLessonPanel();

    // The widgets are added in this order from top to bottom, so each splitter sits just below its
    // own panel.
    for (QWidget* w : std::initializer_list<QWidget*>{
             overallSpeedPanel, overallSpeedSplitter, effectiveSpeedPanel, effectiveSpeedSplitter,
             currentSpeedPanel, currentSpeedSplitter, lessonPanel})
        stack->addWidget(w);
}

void MainWindow::createLessonPanel() {
    auto* bands = new TopAlignedLayout(lessonPanel);
    // Each band is a bevel of fixed height, stacked in the bands layout.
    auto band = [&](const char* name, int height) {
        auto* bevel = new Bevel(lessonPanel, name);
        bevel->setFixedHeight(height);
        bands->addWidget(bevel);
        return bevel;
    };
    errorsBand = band("errorsBand", 48);
    lessonProgressBand = band("lessonProgressBand", 51);
    charactersLeftBand = band("charactersLeftBand", 20);
    timeBand = band("timeBand", 20);

    // The labels and gauges are placed at absolute positions on lessonPanel, outside the bands'
    // layout. They line up with the bands only through their numbers; for example, the progress
    // label at y 54 sits below the 48-pixel errors band.
    errorsLabel = formLabel(lessonPanel, "errorsLabel", QStringLiteral("Błędy:"), 80, 5);
    errorRateFrame = frameBevel(lessonPanel, "errorRateFrame", 16, 20, 160, 20);
    // Unlike the speed gauges, both lesson gauges show their text and have a maximum of 100.
    errorRateGauge = formGauge(lessonPanel, "errorRateGauge", 24, 24, true, clRed, 100);
    lessonProgressLabel =
        formLabel(lessonPanel, "lessonProgressLabel", QStringLiteral("Postęp lekcji:"), 64, 54);
    lessonProgressFrame = frameBevel(lessonPanel, "lessonProgressFrame", 16, 70, 160, 20);
    lessonProgressGauge = formGauge(lessonPanel, "lessonProgressGauge", 24, 74, true, clGreen, 100);
    charactersLeftCaption =
        formLabel(lessonPanel, "charactersLeftCaption", QStringLiteral("Pozostało:"), 48, 104);
    // The value label starts with "---" and sits to the right of its caption on the same line, at
    // y 104.
    charactersLeftValue =
        formLabel(lessonPanel, "charactersLeftValue", QStringLiteral("---"), 104, 104);
    timeCaption = formLabel(lessonPanel, "timeCaption", QStringLiteral("Czas:"), 48, 122);
    // The time label starts at zero minutes and zero seconds.
    timeValue = formLabel(lessonPanel, "timeValue", QStringLiteral("0min 0sec"), 80, 122);
}
