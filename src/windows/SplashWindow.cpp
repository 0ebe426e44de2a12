/*
 * A frameless, white splash window shows the program title above the splash picture and is centred
 * on the primary screen. showSplashThen shows the window, waits until the display has mapped it
 * and forces one paint. It then blocks in wait without handling events. The events queued
 * meanwhile are processed before the splash is destroyed and the main window shown. Each key press
 * is turned into bytes, and each byte goes to onKeyPress, where a Backspace opens a box with the
 * splash message converted from Windows-1250.
 */
#include "windows/SplashWindow.h"

#include "platform/Cp1250.h"
#include "platform/Guard.h"
#include "platform/KeyInput.h"
#include "platform/MessageBox.h"
#include "platform/TColor.h"
#include "windows/ProgramTitle.h"
#include "windows/SplashMessage.h"
#include "windows/SplashPicture.h"
#include "windows/WindowFont.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <thread>

namespace {
constexpr int formWidth = 272;
constexpr int formHeight = 168;
constexpr int captionHeight = 20;

void paintWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(clWhite));
    w->setPalette(p);
    // Without auto-fill the palette's window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
}

bool exposed(const QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed();
}

// Until the display has mapped the window there is nothing to paint on. Keys wait meanwhile.
void waitUntilExposed(QWidget& w) {
    // The wait gives up after 1000 ms, so a display that never reports exposure cannot hold up
    // start-up.
    QDeadlineTimer deadline(1000);
    while (!exposed(w) && !deadline.hasExpired()) {
        // User input is excluded here, so keys stay queued until after the wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!exposed(w))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("splashWindow"));
    setFixedSize(formWidth, formHeight);
    setFont(windowFont(11));
    paintWhite(this);

    titleLabel = new QLabel(programTitle(), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(0, 0, formWidth, captionHeight);
    titleLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    titleLabel->setFont(windowFont(13, true));
    QPalette captionColours = titleLabel->palette();
    captionColours.setColor(QPalette::WindowText, toQColor(clTeal));
    titleLabel->setPalette(captionColours);
    paintWhite(titleLabel);

    // Larger than its area: centred, it loses the same on the left and right.
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setGeometry(0, captionHeight, formWidth, formHeight - captionHeight);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setPixmap(QPixmap::fromImage(splashPicture()));
    paintWhite(pictureLabel);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::onKeyPress(char& Key) {
    if (Key != '\b')
        return;
    messageBox(fromCp1250(splashMessage()), QStringLiteral("Information"), MB_ICONINFORMATION);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    const std::string bytes = keyBytes(*event);
    // A key that yields no bytes goes to QWidget's default handling.
    if (bytes.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    for (char byte : bytes)
        guard([&] {
            char key = byte;
            onKeyPress(key);
        });
}

void showSplashThen(std::unique_ptr<SplashWindow> splash, QWidget& mainWindow, int ms,
                    const std::function<void(int)>& wait) {
    splash->show();
    splash->activateWindow();
    waitUntilExposed(*splash);
    // Painted and sent to the display at once, before the wait.
    splash->repaint();
    // No events are handled during the wait, so any key pressed now stays queued.
    wait(ms);
    // Queued events, a Backspace among them, are handled while the splash still exists, so its box
    // appears before the splash goes.
    QCoreApplication::processEvents();
    // The splash is destroyed before the main window is shown.
    splash.reset();
    mainWindow.show();
}
