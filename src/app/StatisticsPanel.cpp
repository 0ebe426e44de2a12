// The statistics panel on the right of the main window: three speed displays, each a chart or a
// gauge page of a notebook, and the lesson panel with errors, progress, characters left and time.
#include "app/TForm1.h"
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
constexpr TColor leftWallColour = 8454143;
constexpr int panelWidth = 200;

// A label reaches to the panel's right edge, so a longer text written at run time is not cut.
QLabel* formLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(formFont());
    label->setGeometry(x, y, panelWidth - x - 2, QFontMetrics(formFont()).height() + 1);
    return label;
}

Bevel* frameBevel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* bevel = new Bevel(parent, name);
    bevel->setGeometry(x, y, w, h);
    return bevel;
}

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
    panel->setFixedHeight(115);
    auto* book = new Notebook(panel);
    book->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(book);
    return book;
}
} // namespace

void TForm1::createStatisticsPanel() {
    auto* stack = new TopAlignedLayout(Panel1);

    Panel5 = new Panel(Panel1, "Panel5", Panel::Edge::Lowered);
    Notebook1 = notebookIn(Panel5, "Notebook1");
    Chart1 = speedChart(Notebook1->addPage(QStringLiteral("SpeedChart")), "Chart1",
                        QStringLiteral("Prędkość średnia (ogólnie-CPM):"), clBlack, clWhite,
                        clSilver, clGreen, 50);
    QWidget* page = Notebook1->addPage(QStringLiteral("SpeedProgress"));
    Label18 = formLabel(page, "Label18", QStringLiteral("Prędkość średnia(ogólnie):"), 32, 4);
    Bevel13 = frameBevel(page, "Bevel13", 16, 20, 160, 20);
    CGauge2 = formGauge(page, "CGauge2", 24, 24, false, clTeal, 400);
    Label10 = formLabel(page, "Label10", QStringLiteral("0(CPM)"), 80, 40);
    Splitter5 = new PanelSplitter(Panel1, "Splitter5", Panel5, 3);

    Panel9 = new Panel(Panel1, "Panel9", Panel::Edge::Lowered);
    Notebook3 = notebookIn(Panel9, "Notebook3");
    Chart3 = speedChart(Notebook3->addPage(QStringLiteral("ErrorChart")), "Chart3",
                        QStringLiteral("Prędkość średnia(faktycznie-CPM):"), clWhite, clLime,
                        clGreen, clRed, 0);
    Chart3->setAxisLabelColour(clWhite); // readable on its dark green, like the title
    page = Notebook3->addPage(QStringLiteral("ErrorProgress"));
    Label19 = formLabel(page, "Label19", QStringLiteral("Prędkość średnia(faktycznie):"), 32, 4);
    Bevel14 = frameBevel(page, "Bevel14", 16, 20, 160, 20);
    CGauge3 = formGauge(page, "CGauge3", 24, 24, false, clGreen, 400);
    Label11 = formLabel(page, "Label11", QStringLiteral("0(CPM)"), 80, 40);
    Splitter3 = new PanelSplitter(Panel1, "Splitter3", Panel9, 3);

    Panel8 = new Panel(Panel1, "Panel8", Panel::Edge::Lowered);
    Notebook2 = notebookIn(Panel8, "Notebook2");
    Chart2 = speedChart(Notebook2->addPage(QStringLiteral("AvSpeedChart")), "Chart2",
                        QStringLiteral("Prędkość chwilowa(CPM):"), clBlack, clWhite, clSilver,
                        clGreen, 0);
    page = Notebook2->addPage(QStringLiteral("AvSpeedProgress"));
    Label22 = formLabel(page, "Label22", QStringLiteral("Prędkość chwilowa:"), 56, 4);
    Bevel15 = frameBevel(page, "Bevel15", 16, 20, 160, 20);
    CGauge4 = formGauge(page, "CGauge4", 24, 24, false, clTeal, 400);
    Label13 = formLabel(page, "Label13", QStringLiteral("0(CPM)"), 80, 40);
    Splitter9 = new PanelSplitter(Panel1, "Splitter9", Panel8, 3);

    Panel7 = new Panel(Panel1, "Panel7", Panel::Edge::Lowered);
    Panel7->setFixedHeight(160);
    createLessonPanel();

    for (QWidget* w : std::initializer_list<QWidget*>{Panel5, Splitter5, Panel9, Splitter3, Panel8,
                                                      Splitter9, Panel7})
        stack->addWidget(w);
}

void TForm1::createLessonPanel() {
    auto* bands = new TopAlignedLayout(Panel7);
    auto band = [&](const char* name, int height) {
        auto* bevel = new Bevel(Panel7, name);
        bevel->setFixedHeight(height);
        bands->addWidget(bevel);
        return bevel;
    };
    Bevel2 = band("Bevel2", 48);
    Bevel10 = band("Bevel10", 51);
    Bevel1 = band("Bevel1", 20);
    Bevel11 = band("Bevel11", 20);

    Label14 = formLabel(Panel7, "Label14", QStringLiteral("Błędy:"), 80, 5);
    Bevel16 = frameBevel(Panel7, "Bevel16", 16, 20, 160, 20);
    CGauge5 = formGauge(Panel7, "CGauge5", 24, 24, true, clRed, 100);
    Label17 = formLabel(Panel7, "Label17", QStringLiteral("Postęp lekcji:"), 64, 54);
    Bevel12 = frameBevel(Panel7, "Bevel12", 16, 70, 160, 20);
    CGauge1 = formGauge(Panel7, "CGauge1", 24, 74, true, clGreen, 100);
    Label1 = formLabel(Panel7, "Label1", QStringLiteral("Pozostało:"), 48, 104);
    Label4 = formLabel(Panel7, "Label4", QStringLiteral("---"), 104, 104);
    Label15 = formLabel(Panel7, "Label15", QStringLiteral("Czas:"), 48, 122);
    Label6 = formLabel(Panel7, "Label6", QStringLiteral("0min 0sec"), 80, 122);
}
