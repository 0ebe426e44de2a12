#include "app/TForm1.h"

#include "app/ExerciseKinds.h"
#include "app/ExercisePresenter.h"
#include "app/StartDirectory.h"
#include "app/WindowIcon.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/TextView.h"
#include "keyboard/KeyboardPainter.h"
#include "platform/CheckedSplitter.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/Panels.h"
#include "platform/StrToFloat.h"
#include "progress/ProgressFile.h"
#include "windows/ProgramTitle.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

TForm1* Form1 = nullptr;

namespace {
constexpr int smallestWidth = 760;
constexpr int smallestHeight = 555;
// The left area keeps at least this width when the window is resized...
constexpr int leftAreaWidth = 560;
// ...and a drag of Splitter1 may not leave it narrower than this.
constexpr int leftAreaDragLimit = 556;
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(programTitle());
    setWindowIcon(keyboardIcon());
    createControls();
    createMenu();
    // Every keystroke belongs to the window: no child takes the focus, Tab included.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->isWindow())
            w->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    resize(720, 569);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(smallestWidth / 2, height() / 2));
    }
    connectItem(ViewKeyboard1, &TForm1::ViewKeyboard1Click);
    connectExerciseHandlers();
    connectGenerationHandlers();
    connectOptionHandlers();
    connectInfoHandlers();
    connectProgressHandlers();
    guard([this] { FormCreate(); });
}

TForm1::~TForm1() {
    // The view and the keyboard draw on this window's panes.
    state.currentView.reset();
    state.keyboard.reset();
    state.screen = nullptr;
    state.recordOutcome = nullptr;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::setColour(TColor c) {
    Color = c;
    QWidget* client = centralWidget();
    QPalette p = client->palette();
    p.setColor(QPalette::Window, toQColor(c));
    client->setPalette(p);
    client->setAutoFillBackground(true);
}

void TForm1::FormCreate() {
    // The layout file writes its fractions with a decimal comma.
    decimalSeparator = ',';

    PaintBox1->setBackground(paneColour);
    setColour(paneColour);
    Panel4->setColour(Color);
    Panel3->setColour(Color);
    PaintBox2->setBackground(Color);

    state.startDir = withTrailingSeparator(currentDirectory());
    state.keyboardPath = state.startDir / "Files" / "myKeyboard";
    state.polDictPath = state.startDir / "Files" / "polDict";
    state.angDictPath = state.startDir / "Files" / "angDict";
    state.dictionaryPath = state.polDictPath;

    presenter_ = std::make_unique<ExercisePresenter>(*this);
    state.screen = presenter_.get();

    progressFile = defaultProgressFile();
    if (const std::optional<QString> problem = followProgressFile())
        showException(*problem);

    // A layout file that cannot be read leaves no keyboard; the window works without one.
    loadKeyboard();
}

void TForm1::FormClose() {
    Timer1->stop();
    Timer2->stop();
}

void TForm1::setPanel1Width(int w) {
    const QList<int> sizes = Splitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    Splitter1->setSizes({total - w, w});
}

// Setting the size raises the resize event again; that inner run finds the size at its minimum
// and completes before this one goes on.
void TForm1::FormResize() {
    if (width() < smallestWidth)
        resize(smallestWidth, height());
    if (height() < smallestHeight)
        resize(width(), smallestHeight);
    if (Panel2->width() < leftAreaWidth)
        setPanel1Width(width() - leftAreaWidth);
    if (textView* view = state.currentView.get()) {
        view->paneHeight = PaintBox1->height();
        paintView(*view);
        if (view->keyboard)
            paintKeyboard(*view->keyboard, PaintBox2->canvas());
    }
}

bool TForm1::Splitter1CanResize(int newSize) const {
    return width() - newSize >= leftAreaDragLimit;
}

void TForm1::PaintBox1Paint() {
    if (textView* view = state.currentView.get()) {
        view->paneWidth = PaintBox1->width();
        paintView(*view);
    }
}

void TForm1::PaintBox2Paint() {
    if (state.keyboard)
        paintKeyboard(*state.keyboard, PaintBox2->canvas());
}

// The text pane takes the space of the hidden keyboard pane. Shown again, the keyboard pane's
// own repaint draws the keys, the lit ones included.
void TForm1::ViewKeyboard1Click() {
    const bool show = !ViewKeyboard1->isChecked();
    ViewKeyboard1->setChecked(show);
    PaintBox2->setEnabled(show);
    Panel3->setVisible(show);
    if (state.keyboard)
        state.keyboard->hidden = !show;
    Panel2->layout()->activate();
    FormResize();
}

void TForm1::connectExercise(QAction* item, void (TForm1::*handler)()) {
    connect(item, &QAction::triggered, this, [this, item, handler] {
        guard([this, item, handler] {
            const ModelLines* before = state.restartLines.get();
            (this->*handler)();
            if (state.restartLines && state.restartLines.get() != before)
                state.kind = exerciseKind(*item);
        });
    });
}

void TForm1::connectItem(QAction* item, void (TForm1::*handler)()) {
    connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
        if (item->isCheckable() && !item->actionGroup())
            item->setChecked(!checked);
        guard([this, handler] { (this->*handler)(); });
    });
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    guard([this] { FormResize(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    guard([this] { FormClose(); });
    event->accept();
}

bool TForm1::focusNextPrevChild(bool) {
    return false;
}
