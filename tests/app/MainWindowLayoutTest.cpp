/*
 * Checks the main window's geometry and initial settings: its size when created and when first
 * shown, the minimum it snaps back to, the 556-pixel limit on the splitter between the left area
 * and the statistics panel, and where each panel and control sits. Tests take the window from the
 * fixture, either unshown through createForm or shown through shownForm, and change its size
 * through resizeForm. The drag helper sends real mouse events, so splitter handles react as they
 * would to a learner's drag.
 */
#include "MainWindowFixture.h"
#include "platform/Chart.h"
#include "platform/CheckedSplitter.h"
#include "platform/Gauge.h"
#include "platform/Notebook.h"
#include "platform/PaintBox.h"
#include "platform/PanelSplitter.h"
#include "platform/Panels.h"
#include "platform/StatusBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Adds only the drag helper to the fixture; the window and its shared state come from
// MainWindowFixture.
class MainWindowLayout : public MainWindowFixture {
protected:
    // Presses the left button on `w` at `from` and drags it by (dx, dy), as a learner does.
    static void drag(QWidget* w, QPoint from, int dx, int dy) {
        // The move's point is also the release point, so the handle ends where the move left it.
        const QPoint to = from + QPoint(dx, dy);
        QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Press must come first: a move reaches the handle as a drag only while the left button is
        // held, which is why the move event carries Qt::LeftButton as its button state.
        QApplication::sendEvent(w, &press);
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        // Lets posted resize and layout events run before the caller reads any widths.
        QApplication::processEvents();
    }
};

// The first show widens the form by 40 pixels to 760, and the height stays 569. With a 5-pixel
// handle, the left area gets 760 - 5 - 200 = 555.
TEST_F(MainWindowLayout, CreatedAt720x569AndWidenedTo760WhenFirstShown) {
    MainWindow& f = createForm();
    // Checked before show, because the widening only happens on the first show.
    EXPECT_EQ(f.size(), QSize(720, 569));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kalvo 1.3"));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(760, 569));
    EXPECT_EQ(f.statisticsPanel->width(), 200);
    EXPECT_EQ(f.leftArea->width() + 5 + 200, 760);
}

// Each dimension is clamped on its own to the 760x555 minimum: 759x700 becomes 760x700, 900x554
// becomes 900x555, and 100x100 becomes 760x555.
TEST_F(MainWindowLayout, ResizingBelowTheMinimumSnapsBack) {
    struct Case {
        QSize asked, result;
    } cases[] = {
        {{600, 400}, {760, 555}}, {{759, 700}, {760, 700}},   {{900, 554}, {900, 555}},
        {{760, 555}, {760, 555}}, {{1000, 700}, {1000, 700}}, {{100, 100}, {760, 555}},
    };
    MainWindow& f = shownForm();
    for (const Case& c : cases) {
        resizeForm(c.asked.width(), c.asked.height());
        EXPECT_EQ(f.size(), c.result) << "asked " << c.asked.width() << "x" << c.asked.height();
        // The statistics panel and the status bar stay whole at every size.
        EXPECT_GE(f.statisticsPanel->width(), 200);
        EXPECT_EQ(f.exerciseStatusBar->height(), 19);
        // QRect::bottom is inclusive, so bottom + 1 equal to the central widget's height means the
        // status bar is flush with the window's lower edge.
        EXPECT_EQ(f.exerciseStatusBar->geometry().bottom() + 1, f.centralWidget()->height());
    }
    // Clamping the size must never raise a message box.
    EXPECT_TRUE(shownBoxes().empty());
}

// The check passes only while form width minus the panel width is at least 556. At 760, 204 leaves
// 556 and is allowed, while 205 leaves 555 and is refused; at 1000 the limit is 444.
TEST_F(MainWindowLayout, PaneSplitterRefusesToLeaveTheLeftAreaNarrowerThan556) {
    struct Case {
        int formWidth, panel1Width;
        bool allowed;
    } cases[] = {{760, 200, true},  {760, 204, true},  {760, 205, false},
                 {760, 400, false}, {1000, 444, true}, {1000, 445, false}};
    MainWindow& f = shownForm();
    for (const Case& c : cases) {
        resizeForm(c.formWidth, 600);
        EXPECT_EQ(f.paneSplitterCanResize(c.panel1Width), c.allowed)
            << c.formWidth << " " << c.panel1Width;
    }
}

TEST_F(MainWindowLayout, DraggingSplitter1FollowsTheResizeCheck) {
    MainWindow& f = shownForm();
    // Handle 1 is the one between the left area and the statistics panel.
    QSplitterHandle* handle = f.paneSplitter->handle(1);
    ASSERT_NE(handle, nullptr);
    // A point inside the handle, away from its ends.
    const QPoint grip(2, 50);

    // 760 wide: 30 pixels more for statisticsPanel would leave 530 on the left.
    drag(handle, grip, -30, 0);
    EXPECT_EQ(f.statisticsPanel->width(), 200);

    resizeForm(1000, 600);
    ASSERT_EQ(f.statisticsPanel->width(), 200);
    // 200 + 200 = 400, and 1000 - 400 = 600 passes the check.
    drag(handle, grip, -200, 0);
    EXPECT_EQ(f.statisticsPanel->width(), 400);
    drag(handle, grip, -100, 0); // 500 would leave 500
    EXPECT_EQ(f.statisticsPanel->width(), 400);
    // Narrower than its minimum of 200 it does not get.
    drag(handle, grip, 300, 0);
    EXPECT_EQ(f.statisticsPanel->width(), 200);
}

// When the window gets narrower the left area keeps 560 pixels and statisticsPanel gives way.
TEST_F(MainWindowLayout, NarrowingTheWindowShrinksTheStatisticsPanel) {
    MainWindow& f = shownForm();
    resizeForm(1000, 600);
    // The handle at x = 1000 - 5 - 400 = 595 leaves exactly 400 for the panel.
    ASSERT_TRUE(f.paneSplitter->dragHandleTo(1000 - 5 - 400));
    ASSERT_EQ(f.statisticsPanel->width(), 400);
    resizeForm(800, 600);
    // At 800 the panel shrinks to 800 - 560 = 240, which leaves 800 - 5 - 240 = 555 for the left
    // area.
    EXPECT_EQ(f.statisticsPanel->width(), 800 - 560);
    EXPECT_EQ(f.leftArea->width(), 800 - 5 - 240);
    // Wider again, the left area takes the space and statisticsPanel keeps its width.
    resizeForm(1200, 600);
    EXPECT_EQ(f.statisticsPanel->width(), 240);
}

// The panels are stacked with no gaps: each speed panel is 115 high and followed by a 3-pixel
// splitter, so the tops are 0, 115, 118, 233, 236, 351 and 354, and the lesson panel runs to 514.
TEST_F(MainWindowLayout, StatisticsPanelIsStackedFromTheTop) {
    MainWindow& f = shownForm();
    struct Case {
        QWidget* w;
        int top, height;
    } cases[] = {{f.overallSpeedPanel, 0, 115},     {f.overallSpeedSplitter, 115, 3},
                 {f.effectiveSpeedPanel, 118, 115}, {f.effectiveSpeedSplitter, 233, 3},
                 {f.currentSpeedPanel, 236, 115},   {f.currentSpeedSplitter, 351, 3},
                 {f.lessonPanel, 354, 160}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.w->parentWidget(), f.statisticsPanel) << c.w->objectName().toStdString();
        EXPECT_EQ(c.w->geometry(), QRect(0, c.top, 200, c.height))
            << c.w->objectName().toStdString();
    }
    EXPECT_EQ(f.keyboardPane->height(), 194);
    // Both bottoms are inclusive, so the keyboard pane starts on the row right below the text pane
    // and is 194 high.
    EXPECT_EQ(f.keyboardPane->geometry().bottom(), f.textPane->geometry().bottom() + 194);
    // The paint boxes fill their panes exactly, so anything painted on them maps one to one onto
    // the pane.
    EXPECT_EQ(f.keyboardBox->size(), f.keyboardPane->size());
    EXPECT_EQ(f.textBox->size(), f.textPane->size());
    EXPECT_EQ(f.exerciseStatusBar->panelWidth(), 400);
}

// The window is made 700 high so the stack has room to grow downward.
TEST_F(MainWindowLayout, DraggingAPanelSplitterResizesThePanelAbove) {
    MainWindow& f = shownForm();
    resizeForm(760, 700);
    // The grip is one row into the 3-pixel splitter. Dragging it 25 down grows the panel above
    // from 115 to 140, and the next panel moves to 140 + 3 = 143.
    drag(f.overallSpeedSplitter, QPoint(50, 1), 0, 25);
    EXPECT_EQ(f.overallSpeedPanel->height(), 140);
    EXPECT_EQ(f.effectiveSpeedPanel->y(), 143);
    // A 200-pixel pull upward would take the panel below zero, so it stops at the splitter's
    // minimum target height.
    drag(f.effectiveSpeedSplitter, QPoint(50, 1), 0, -200);
    EXPECT_EQ(f.effectiveSpeedPanel->height(), PanelSplitter::minimumTargetHeight);
}

TEST_F(MainWindowLayout, ControlsSitWhereTheFormPutsThem) {
    MainWindow& f = shownForm();
    struct Case {
        QWidget* w;
        QWidget* parent;
        // Labels are sized by their text, so their cases give only a position.
        QRect geometry; // width and height 0: only the position is fixed
    } cases[] = {
        {f.overallSpeedCaption, f.overallSpeedBook->page("SpeedProgress"), {32, 4, 0, 0}},
        {f.overallSpeedFrame, f.overallSpeedBook->page("SpeedProgress"), {16, 20, 160, 20}},
        {f.overallSpeedGauge, f.overallSpeedBook->page("SpeedProgress"), {24, 24, 145, 12}},
        {f.overallSpeedValue, f.overallSpeedBook->page("SpeedProgress"), {80, 40, 0, 0}},
        {f.effectiveSpeedCaption, f.effectiveSpeedBook->page("ErrorProgress"), {32, 4, 0, 0}},
        {f.effectiveSpeedGauge, f.effectiveSpeedBook->page("ErrorProgress"), {24, 24, 145, 12}},
        {f.effectiveSpeedValue, f.effectiveSpeedBook->page("ErrorProgress"), {80, 40, 0, 0}},
        {f.currentSpeedCaption, f.currentSpeedBook->page("AvSpeedProgress"), {56, 4, 0, 0}},
        {f.currentSpeedGauge, f.currentSpeedBook->page("AvSpeedProgress"), {24, 24, 145, 12}},
        {f.currentSpeedValue, f.currentSpeedBook->page("AvSpeedProgress"), {80, 40, 0, 0}},
        {f.errorsLabel, f.lessonPanel, {80, 5, 0, 0}},
        {f.errorRateFrame, f.lessonPanel, {16, 20, 160, 20}},
        {f.errorRateGauge, f.lessonPanel, {24, 24, 145, 12}},
        {f.lessonProgressLabel, f.lessonPanel, {64, 54, 0, 0}},
        {f.lessonProgressFrame, f.lessonPanel, {16, 70, 160, 20}},
        {f.lessonProgressGauge, f.lessonPanel, {24, 74, 145, 12}},
        {f.charactersLeftCaption, f.lessonPanel, {48, 104, 0, 0}},
        {f.charactersLeftValue, f.lessonPanel, {104, 104, 0, 0}},
        {f.timeCaption, f.lessonPanel, {48, 122, 0, 0}},
        {f.timeValue, f.lessonPanel, {80, 122, 0, 0}},
        // The four bands of the lesson panel, inside its one-pixel edge.
        {f.errorsBand, f.lessonPanel, {1, 1, 198, 48}},
        {f.lessonProgressBand, f.lessonPanel, {1, 49, 198, 51}},
        {f.charactersLeftBand, f.lessonPanel, {1, 100, 198, 20}},
        {f.timeBand, f.lessonPanel, {1, 120, 198, 20}},
    };
    for (const Case& c : cases) {
        const std::string name = c.w->objectName().toStdString();
        EXPECT_EQ(c.w->parentWidget(), c.parent) << name;
        EXPECT_EQ(c.w->pos(), c.geometry.topLeft()) << name;
        if (c.geometry.width() > 0) {
            EXPECT_EQ(c.w->size(), c.geometry.size()) << name;
        }
    }
}

TEST_F(MainWindowLayout, LabelsGaugesAndChartsAreConfigured) {
    // The form is not shown, so these are the values it has as built.
    MainWindow& f = createForm();
    struct LabelCase {
        QLabel* label;
        const char* text;
    } labels[] = {{f.overallSpeedCaption, "Prędkość średnia(ogólnie):"},
                  {f.overallSpeedValue, "0(CPM)"},
                  {f.effectiveSpeedCaption, "Prędkość średnia(faktycznie):"},
                  {f.effectiveSpeedValue, "0(CPM)"},
                  {f.currentSpeedCaption, "Prędkość chwilowa:"},
                  {f.currentSpeedValue, "0(CPM)"},
                  {f.errorsLabel, "Błędy:"},
                  {f.lessonProgressLabel, "Postęp lekcji:"},
                  {f.charactersLeftCaption, "Pozostało:"},
                  {f.charactersLeftValue, "---"},
                  {f.timeCaption, "Czas:"},
                  {f.timeValue, "0min 0sec"}};
    for (const LabelCase& c : labels)
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));

    struct GaugeCase {
        Gauge* gauge;
        bool text;
        TColor colour;
        int maximum;
    } gauges[] = {{f.overallSpeedGauge, false, clTeal, 400},
                  {f.currentSpeedGauge, false, clTeal, 400},
                  {f.effectiveSpeedGauge, false, clGreen, 400},
                  {f.lessonProgressGauge, true, clGreen, 100},
                  {f.errorRateGauge, true, clRed, 100}};
    for (const GaugeCase& c : gauges) {
        const std::string name = c.gauge->objectName().toStdString();
        EXPECT_EQ(c.gauge->showText(), c.text) << name;
        EXPECT_EQ(c.gauge->foreColor(), c.colour) << name;
        EXPECT_EQ(c.gauge->maxValue(), c.maximum) << name;
        EXPECT_EQ(c.gauge->progress(), 0) << name;
    }

    struct ChartCase {
        Notebook* book;
        const char* page;
        Chart* chart;
        const char* title;
        TColor titleColour, series;
        double increment;
    } charts[] = {
        {f.overallSpeedBook, "SpeedChart", f.overallSpeedChart,
         "Prędkość średnia (ogólnie-CPM):", clBlack, clGreen, 50},
        {f.effectiveSpeedBook, "ErrorChart", f.effectiveSpeedChart,
         "Prędkość średnia(faktycznie-CPM):", clWhite, clRed, 0},
        {f.currentSpeedBook, "AvSpeedChart", f.currentSpeedChart,
         "Prędkość chwilowa(CPM):", clBlack, clGreen, 0},
    };
    for (const ChartCase& c : charts) {
        const std::string name = c.chart->objectName().toStdString();
        // Each notebook starts on its chart page, and each chart must sit on that page.
        EXPECT_EQ(c.book->activePage(), QString::fromLatin1(c.page)) << name;
        EXPECT_EQ(c.chart->parentWidget(), c.book->page(QString::fromLatin1(c.page))) << name;
        EXPECT_EQ(c.chart->titleLine(0), QString::fromUtf8(c.title)) << name;
        EXPECT_EQ(c.chart->titleColour(), c.titleColour) << name;
        EXPECT_EQ(c.chart->seriesColour(), c.series) << name;
        EXPECT_EQ(c.chart->leftAxisIncrement(), c.increment) << name;
        // Every chart's left axis runs from -10 to 400, and 400 is also the speed gauges' maximum.
        EXPECT_EQ(c.chart->leftAxisMinimum(), -10) << name;
        EXPECT_EQ(c.chart->leftAxisMaximum(), 400) << name;
        EXPECT_EQ(c.chart->leftWallColour(), 8454143) << name;
    }

    EXPECT_EQ(f.statisticsTimer->interval(), 400);
    EXPECT_EQ(f.blinkTimer->interval(), 300);
    // Both timers have their intervals set, but neither runs on a fresh form.
    EXPECT_FALSE(f.statisticsTimer->isActive());
    EXPECT_FALSE(f.blinkTimer->isActive());
}

} // namespace
