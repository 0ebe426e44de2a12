// The splash window: the program's name over a picture of hands on a keyboard.
#pragma once

#include "platform/Clock.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* titleLabel;
    QLabel* pictureLabel;

    // Backspace shows the hidden message; any other key does nothing.
    void onKeyPress(char& Key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The start-up with the splash: shown and painted at once, held by wait(ms) without handling
// messages, then the messages that came meanwhile are handled (a Backspace shows its box now),
// the splash goes and the main window is shown.
void showSplashThen(std::unique_ptr<SplashWindow> splash, QWidget& mainWindow, int ms,
                    const std::function<void(int)>& wait = sleepMs);
