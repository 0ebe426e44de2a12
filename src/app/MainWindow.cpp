#include "app/MainWindow.h"

#include "app/ExercisePresenter.h"
#include "app/StartDirectory.h"
#include "app/WindowIcon.h"
#include "classroom/ClassSync.h"
#include "course/CourseSession.h"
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
#include "progress/ResultWriter.h"
#include "windows/ProgramTitle.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

MainWindow* theMainWindow = nullptr;

namespace {
constexpr int smallestWidth = 760;
constexpr int smallestHeight = 555;
// The left area keeps at least this width when the window is resized...
constexpr int leftAreaWidth = 560;
// ...and a drag of paneSplitter may not leave it narrower than this.
constexpr int leftAreaDragLimit = 556;
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    theMainWindow = this;
    setObjectName(QStringLiteral("mainWindow"));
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
    connectItem(showKeyboardAction, &MainWindow::onShowKeyboard);
    connectExerciseHandlers();
    connectGenerationHandlers();
    connectOptionHandlers();
    connectLearnerAidHandlers();
    connectInfoHandlers();
    connectProgressHandlers();
    connectCourseHandlers();
    connectClassHandlers();
    connectStoredOptions();
    guard([this] { onCreate(); });
}

MainWindow::~MainWindow() {
    // The view and the keyboard draw on this window's panes.
    state.running.currentView.reset();
    state.running.keyboard.reset();
    state.hooks = {};
    // The sync reads the store: it stops first. What waits for it goes at the next start.
    classSync_.reset();
    // What waits is written now or kept in the journal for the next start.
    resultWriter_.reset();
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void MainWindow::setColour(TColor c) {
    Color = c;
    QWidget* client = centralWidget();
    QPalette p = client->palette();
    p.setColor(QPalette::Window, toQColor(c));
    client->setPalette(p);
    client->setAutoFillBackground(true);
}

void MainWindow::onCreate() {
    // The layout file writes its fractions with a decimal comma.
    decimalSeparator = ',';

    textBox->setBackground(paneColour);
    setColour(paneColour);
    textPane->setColour(Color);
    keyboardPane->setColour(Color);
    keyboardBox->setBackground(Color);

    state.files.startDir = withTrailingSeparator(currentDirectory());
    state.files.keyboardPath = state.files.startDir / "Files" / "myKeyboard";
    state.files.polDictPath = state.files.startDir / "Files" / "polDict";
    state.files.angDictPath = state.files.startDir / "Files" / "angDict";
    state.files.dictionaryPath = state.files.polDictPath;
    course_ = std::make_unique<CourseSession>(courseFilesIn(state.files.startDir / "Files"));

    presenter_ = std::make_unique<ExercisePresenter>(*this);
    state.hooks.screen = presenter_.get();
    state.hooks.notify = [this](const Notice& notice) { presenter_->showNotice(notice); };

    progressFile = defaultProgressFile();
    if (const std::optional<QString> problem = followProgressFile())
        showException(*problem);
    // Results that wait for the class server go as soon as it answers.
    classSettings_ = ClassSettings::fromOptions(
        readStoredOptions(progressFile).value_or(std::map<QString, QString>()));
    startClassServer();

    // A layout file that cannot be read leaves no keyboard; the window works without one. The
    // options come back after it, loaded or not, so that a hidden keyboard is hidden from the
    // start.
    try {
        loadKeyboard();
    } catch (...) {
        restoreOptions();
        throw;
    }
    restoreOptions();
}

void MainWindow::onClose() {
    statisticsTimer->stop();
    blinkTimer->stop();
}

void MainWindow::setStatisticsPanelWidth(int w) {
    const QList<int> sizes = paneSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    paneSplitter->setSizes({total - w, w});
}

// Setting the size raises the resize event again; that inner run finds the size at its minimum
// and completes before this one goes on.
void MainWindow::onResize() {
    if (width() < smallestWidth)
        resize(smallestWidth, height());
    if (height() < smallestHeight)
        resize(width(), smallestHeight);
    if (leftArea->width() < leftAreaWidth)
        setStatisticsPanelWidth(width() - leftAreaWidth);
    if (textView* view = state.running.currentView.get()) {
        view->paneHeight = textBox->height();
        paintView(*view);
        if (view->keyboard)
            paintKeyboard(*view->keyboard, keyboardBox->canvas(), keyboardLook());
    }
}

bool MainWindow::paneSplitterCanResize(int newSize) const {
    return width() - newSize >= leftAreaDragLimit;
}

void MainWindow::paintTextBox() {
    if (textView* view = state.running.currentView.get()) {
        view->paneWidth = textBox->width();
        paintView(*view);
    }
}

void MainWindow::paintKeyboardBox() {
    if (state.running.keyboard)
        paintKeyboard(*state.running.keyboard, keyboardBox->canvas(), keyboardLook());
}

// The text pane takes the space of the hidden keyboard pane. Shown again, the keyboard pane's
// own repaint draws the keys, the lit ones included.
void MainWindow::onShowKeyboard() {
    const bool show = !showKeyboardAction->isChecked();
    showKeyboardAction->setChecked(show);
    keyboardBox->setEnabled(show);
    keyboardPane->setVisible(show);
    if (state.running.keyboard)
        state.running.keyboard->hidden = !show;
    leftArea->layout()->activate();
    onResize();
}

void MainWindow::connectItem(QAction* item, void (MainWindow::*handler)()) {
    connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
        if (item->isCheckable() && !item->actionGroup())
            item->setChecked(!checked);
        guard([this, handler] { (this->*handler)(); });
    });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    guard([this] { onResize(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    guard([this] { onClose(); });
    event->accept();
}

bool MainWindow::focusNextPrevChild(bool) {
    return false;
}
