// The controls of the main window outside the statistics panel: the left area with the text and
// keyboard panes, the splitter, the status bar and the timers.
#include "app/MainWindow.h"
#include "exercise/Statistics.h"
#include "platform/CheckedSplitter.h"
#include "platform/PaintBox.h"
#include "platform/Panels.h"
#include "platform/StatusBar.h"
#include "windows/WindowFont.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
// Gives the parent a zero-margin vertical layout holding a new paint box, so the box fills the
// whole panel and follows its size. The parent is given its layout here, so it should not have one
// yet.
PaintBox* fillingPaintBox(Panel* parent, const char* name) {
    auto* box = new PaintBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    return box;
}

// The timer belongs to its parent and gets its interval here, but it is not started; starting it
// is left to the callers.
QTimer* formTimer(QObject* parent, const char* name, int intervalMs) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}
} // namespace

void MainWindow::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    // Neither pane can be dragged down to nothing, and the panes are redrawn while the handle
    // moves. Each proposed drag is first put to paneSplitterCanResize.
    paneSplitter = new CheckedSplitter(Qt::Horizontal, client, "paneSplitter");
    paneSplitter->setHandleWidth(5);
    paneSplitter->setChildrenCollapsible(false);
    paneSplitter->setOpaqueResize(true);
    paneSplitter->canResize = [this](int proposed) { return paneSplitterCanResize(proposed); };
    // With stretch 1 the splitter takes all spare height, while the status bar below keeps its
    // fixed 19 pixels.
    clientLayout->addWidget(paneSplitter, 1);

    exerciseStatusBar = new StatusBar(client);
    exerciseStatusBar->setObjectName(QStringLiteral("exerciseStatusBar"));
    exerciseStatusBar->setFixedHeight(19);
    exerciseStatusBar->setPanelWidth(400);
    exerciseStatusBar->setCanvasFont(formFontFamily(), formFontPixels);
    clientLayout->addWidget(exerciseStatusBar);

    // The left area: the text pane above the keyboard pane.
    leftArea = new Panel(paneSplitter, "leftArea", Panel::Edge::Lowered);
    // The left area stacks its two panes with no margins or spacing.
    auto* leftLayout = new QVBoxLayout(leftArea);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    textPane = new Panel(leftArea, "textPane", Panel::Edge::None);
    textBox = fillingPaintBox(textPane, "textBox");
    textBox->setCanvasFont(QStringLiteral("Courier New"), 13);
    textBox->OnPaint = [this] { paintTextBox(); };
    keyboardPane = new Panel(leftArea, "keyboardPane", Panel::Edge::None);
    // The keyboard pane keeps a fixed 194 pixels, and the text pane is added with stretch 1, so it
    // takes all the remaining height.
    keyboardPane->setFixedHeight(194);
    keyboardBox = fillingPaintBox(keyboardPane, "keyboardBox");
    keyboardBox->setCanvasFont(keyLabelFontFamily(), formFontPixels);
    keyboardBox->OnPaint = [this] { paintKeyboardBox(); };
    leftLayout->addWidget(textPane, 1);
    leftLayout->addWidget(keyboardPane);

    // statisticsPanel must be assigned before createStatisticsPanel runs, because that function
    // builds its contents inside this panel.
    statisticsPanel = new Panel(paneSplitter, "statisticsPanel", Panel::Edge::None);
    statisticsPanel->setMinimumWidth(200);
    createStatisticsPanel();

    paneSplitter->addWidget(leftArea);
    paneSplitter->addWidget(statisticsPanel);
    // When the window widens, all the extra width goes to the left area and the statistics panel
    // keeps its width. The starting sizes give the statistics panel the same 200 pixels as its
    // minimum.
    paneSplitter->setStretchFactor(0, 1);
    paneSplitter->setStretchFactor(1, 0);
    paneSplitter->setSizes({515, 200});

    // The timers only exist after this point; nothing here starts them.
    statisticsTimer = formTimer(this, "statisticsTimer", statisticsTickMs);
    blinkTimer = formTimer(this, "blinkTimer", 300);
}
