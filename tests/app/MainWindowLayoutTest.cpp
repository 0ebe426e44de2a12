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

class MainWindowLayout : public MainWindowFixture {
protected:
    // Presses the left button on `w` at `from` and drags it by (dx, dy), as a learner does.
    static void drag(QWidget* w, QPoint from, int dx, int dy) {
        const QPoint to = from + QPoint(dx, dy);
        QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
};

TEST_F(MainWindowLayout, CreatedAt720x569AndWidenedTo760WhenFirstShown) {
    TForm1& f = createForm();
    EXPECT_EQ(f.size(), QSize(720, 569));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kalvo 1.3"));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(760, 569));
    EXPECT_EQ(f.Panel1->width(), 200);
    EXPECT_EQ(f.Panel2->width() + 5 + 200, 760);
}

TEST_F(MainWindowLayout, ResizingBelowTheMinimumSnapsBack) {
    struct Case {
        QSize asked, result;
    } cases[] = {
        {{600, 400}, {760, 555}}, {{759, 700}, {760, 700}},   {{900, 554}, {900, 555}},
        {{760, 555}, {760, 555}}, {{1000, 700}, {1000, 700}}, {{100, 100}, {760, 555}},
    };
    TForm1& f = shownForm();
    for (const Case& c : cases) {
        resizeForm(c.asked.width(), c.asked.height());
        EXPECT_EQ(f.size(), c.result) << "asked " << c.asked.width() << "x" << c.asked.height();
        // The statistics panel and the status bar stay whole at every size.
        EXPECT_GE(f.Panel1->width(), 200);
        EXPECT_EQ(f.StatusBar1->height(), 19);
        EXPECT_EQ(f.StatusBar1->geometry().bottom() + 1, f.centralWidget()->height());
    }
    EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(MainWindowLayout, Splitter1RefusesToLeaveTheLeftAreaNarrowerThan556) {
    struct Case {
        int formWidth, panel1Width;
        bool allowed;
    } cases[] = {{760, 200, true},  {760, 204, true},  {760, 205, false},
                 {760, 400, false}, {1000, 444, true}, {1000, 445, false}};
    TForm1& f = shownForm();
    for (const Case& c : cases) {
        resizeForm(c.formWidth, 600);
        EXPECT_EQ(f.Splitter1CanResize(c.panel1Width), c.allowed)
            << c.formWidth << " " << c.panel1Width;
    }
}

TEST_F(MainWindowLayout, DraggingSplitter1FollowsTheResizeCheck) {
    TForm1& f = shownForm();
    QSplitterHandle* handle = f.Splitter1->handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint grip(2, 50);

    // 760 wide: 30 pixels more for Panel1 would leave 530 on the left.
    drag(handle, grip, -30, 0);
    EXPECT_EQ(f.Panel1->width(), 200);

    resizeForm(1000, 600);
    ASSERT_EQ(f.Panel1->width(), 200);
    drag(handle, grip, -200, 0);
    EXPECT_EQ(f.Panel1->width(), 400);
    drag(handle, grip, -100, 0); // 500 would leave 500
    EXPECT_EQ(f.Panel1->width(), 400);
    // Narrower than its minimum of 200 it does not get.
    drag(handle, grip, 300, 0);
    EXPECT_EQ(f.Panel1->width(), 200);
}

// When the window gets narrower the left area keeps 560 pixels and Panel1 gives way.
TEST_F(MainWindowLayout, NarrowingTheWindowShrinksTheStatisticsPanel) {
    TForm1& f = shownForm();
    resizeForm(1000, 600);
    ASSERT_TRUE(f.Splitter1->dragHandleTo(1000 - 5 - 400));
    ASSERT_EQ(f.Panel1->width(), 400);
    resizeForm(800, 600);
    EXPECT_EQ(f.Panel1->width(), 800 - 560);
    EXPECT_EQ(f.Panel2->width(), 800 - 5 - 240);
    // Wider again, the left area takes the space and Panel1 keeps its width.
    resizeForm(1200, 600);
    EXPECT_EQ(f.Panel1->width(), 240);
}

TEST_F(MainWindowLayout, StatisticsPanelIsStackedFromTheTop) {
    TForm1& f = shownForm();
    struct Case {
        QWidget* w;
        int top, height;
    } cases[] = {{f.Panel5, 0, 115},    {f.Splitter5, 115, 3}, {f.Panel9, 118, 115},
                 {f.Splitter3, 233, 3}, {f.Panel8, 236, 115},  {f.Splitter9, 351, 3},
                 {f.Panel7, 354, 160}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.w->parentWidget(), f.Panel1) << c.w->objectName().toStdString();
        EXPECT_EQ(c.w->geometry(), QRect(0, c.top, 200, c.height))
            << c.w->objectName().toStdString();
    }
    EXPECT_EQ(f.Panel3->height(), 194);
    EXPECT_EQ(f.Panel3->geometry().bottom(), f.Panel4->geometry().bottom() + 194);
    EXPECT_EQ(f.PaintBox2->size(), f.Panel3->size());
    EXPECT_EQ(f.PaintBox1->size(), f.Panel4->size());
    EXPECT_EQ(f.StatusBar1->panelWidth(), 400);
}

TEST_F(MainWindowLayout, DraggingAPanelSplitterResizesThePanelAbove) {
    TForm1& f = shownForm();
    resizeForm(760, 700);
    drag(f.Splitter5, QPoint(50, 1), 0, 25);
    EXPECT_EQ(f.Panel5->height(), 140);
    EXPECT_EQ(f.Panel9->y(), 143);
    drag(f.Splitter3, QPoint(50, 1), 0, -200);
    EXPECT_EQ(f.Panel9->height(), PanelSplitter::minimumTargetHeight);
}

TEST_F(MainWindowLayout, ControlsSitWhereTheFormPutsThem) {
    TForm1& f = shownForm();
    struct Case {
        QWidget* w;
        QWidget* parent;
        QRect geometry; // width and height 0: only the position is fixed
    } cases[] = {
        {f.Label18, f.Notebook1->page("SpeedProgress"), {32, 4, 0, 0}},
        {f.Bevel13, f.Notebook1->page("SpeedProgress"), {16, 20, 160, 20}},
        {f.CGauge2, f.Notebook1->page("SpeedProgress"), {24, 24, 145, 12}},
        {f.Label10, f.Notebook1->page("SpeedProgress"), {80, 40, 0, 0}},
        {f.Label19, f.Notebook3->page("ErrorProgress"), {32, 4, 0, 0}},
        {f.CGauge3, f.Notebook3->page("ErrorProgress"), {24, 24, 145, 12}},
        {f.Label11, f.Notebook3->page("ErrorProgress"), {80, 40, 0, 0}},
        {f.Label22, f.Notebook2->page("AvSpeedProgress"), {56, 4, 0, 0}},
        {f.CGauge4, f.Notebook2->page("AvSpeedProgress"), {24, 24, 145, 12}},
        {f.Label13, f.Notebook2->page("AvSpeedProgress"), {80, 40, 0, 0}},
        {f.Label14, f.Panel7, {80, 5, 0, 0}},
        {f.Bevel16, f.Panel7, {16, 20, 160, 20}},
        {f.CGauge5, f.Panel7, {24, 24, 145, 12}},
        {f.Label17, f.Panel7, {64, 54, 0, 0}},
        {f.Bevel12, f.Panel7, {16, 70, 160, 20}},
        {f.CGauge1, f.Panel7, {24, 74, 145, 12}},
        {f.Label1, f.Panel7, {48, 104, 0, 0}},
        {f.Label4, f.Panel7, {104, 104, 0, 0}},
        {f.Label15, f.Panel7, {48, 122, 0, 0}},
        {f.Label6, f.Panel7, {80, 122, 0, 0}},
        // The four bands of the lesson panel, inside its one-pixel edge.
        {f.Bevel2, f.Panel7, {1, 1, 198, 48}},
        {f.Bevel10, f.Panel7, {1, 49, 198, 51}},
        {f.Bevel1, f.Panel7, {1, 100, 198, 20}},
        {f.Bevel11, f.Panel7, {1, 120, 198, 20}},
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
    TForm1& f = createForm();
    struct LabelCase {
        QLabel* label;
        const char* text;
    } labels[] = {{f.Label18, "Prędkość średnia(ogólnie):"},
                  {f.Label10, "0(CPM)"},
                  {f.Label19, "Prędkość średnia(faktycznie):"},
                  {f.Label11, "0(CPM)"},
                  {f.Label22, "Prędkość chwilowa:"},
                  {f.Label13, "0(CPM)"},
                  {f.Label14, "Błędy:"},
                  {f.Label17, "Postęp lekcji:"},
                  {f.Label1, "Pozostało:"},
                  {f.Label4, "---"},
                  {f.Label15, "Czas:"},
                  {f.Label6, "0min 0sec"}};
    for (const LabelCase& c : labels)
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));

    struct GaugeCase {
        Gauge* gauge;
        bool text;
        TColor colour;
        int maximum;
    } gauges[] = {{f.CGauge2, false, clTeal, 400},
                  {f.CGauge4, false, clTeal, 400},
                  {f.CGauge3, false, clGreen, 400},
                  {f.CGauge1, true, clGreen, 100},
                  {f.CGauge5, true, clRed, 100}};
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
        {f.Notebook1, "SpeedChart", f.Chart1, "Prędkość średnia (ogólnie-CPM):", clBlack, clGreen,
         50},
        {f.Notebook3, "ErrorChart", f.Chart3, "Prędkość średnia(faktycznie-CPM):", clWhite, clRed,
         0},
        {f.Notebook2, "AvSpeedChart", f.Chart2, "Prędkość chwilowa(CPM):", clBlack, clGreen, 0},
    };
    for (const ChartCase& c : charts) {
        const std::string name = c.chart->objectName().toStdString();
        EXPECT_EQ(c.book->activePage(), QString::fromLatin1(c.page)) << name;
        EXPECT_EQ(c.chart->parentWidget(), c.book->page(QString::fromLatin1(c.page))) << name;
        EXPECT_EQ(c.chart->titleLine(0), QString::fromUtf8(c.title)) << name;
        EXPECT_EQ(c.chart->titleColour(), c.titleColour) << name;
        EXPECT_EQ(c.chart->seriesColour(), c.series) << name;
        EXPECT_EQ(c.chart->leftAxisIncrement(), c.increment) << name;
        EXPECT_EQ(c.chart->leftAxisMinimum(), -10) << name;
        EXPECT_EQ(c.chart->leftAxisMaximum(), 400) << name;
        EXPECT_EQ(c.chart->leftWallColour(), 8454143) << name;
    }

    EXPECT_EQ(f.Timer1->interval(), 400);
    EXPECT_EQ(f.Timer2->interval(), 300);
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
}

} // namespace
