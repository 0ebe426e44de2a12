// The controls of the main window outside the statistics panel: the left area with the text and
// keyboard panes, the splitter, the status bar and the timers.
#include "app/TForm1.h"
#include "exercise/Statistics.h"
#include "platform/CheckedSplitter.h"
#include "platform/PaintBox.h"
#include "platform/Panels.h"
#include "platform/StatusBar.h"
#include "windows/WindowFont.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
PaintBox* fillingPaintBox(Panel* parent, const char* name) {
    auto* box = new PaintBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    return box;
}

QTimer* formTimer(QObject* parent, const char* name, int intervalMs) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}
} // namespace

void TForm1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    Splitter1 = new CheckedSplitter(Qt::Horizontal, client, "Splitter1");
    Splitter1->setHandleWidth(5);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    Splitter1->canResize = [this](int proposed) { return Splitter1CanResize(proposed); };
    clientLayout->addWidget(Splitter1, 1);

    StatusBar1 = new StatusBar(client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setPanelWidth(400);
    StatusBar1->setCanvasFont(formFontFamily(), formFontPixels);
    clientLayout->addWidget(StatusBar1);

    // The left area: the text pane above the keyboard pane.
    Panel2 = new Panel(Splitter1, "Panel2", Panel::Edge::Lowered);
    auto* leftLayout = new QVBoxLayout(Panel2);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    Panel4 = new Panel(Panel2, "Panel4", Panel::Edge::None);
    PaintBox1 = fillingPaintBox(Panel4, "PaintBox1");
    PaintBox1->setCanvasFont(QStringLiteral("Courier New"), 13);
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    Panel3 = new Panel(Panel2, "Panel3", Panel::Edge::None);
    Panel3->setFixedHeight(194);
    PaintBox2 = fillingPaintBox(Panel3, "PaintBox2");
    PaintBox2->setCanvasFont(keyLabelFontFamily(), formFontPixels);
    PaintBox2->OnPaint = [this] { PaintBox2Paint(); };
    leftLayout->addWidget(Panel4, 1);
    leftLayout->addWidget(Panel3);

    Panel1 = new Panel(Splitter1, "Panel1", Panel::Edge::None);
    Panel1->setMinimumWidth(200);
    createStatisticsPanel();

    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(Panel1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({515, 200});

    Timer1 = formTimer(this, "Timer1", statisticsTickMs);
    Timer2 = formTimer(this, "Timer2", 300);
}
