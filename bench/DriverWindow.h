// The main window as the benchmark drivers run it: offscreen unless told otherwise, on the
// settable clock (the 50 ms key flash costs nothing), with boxes that never wait for a click.
#pragma once

#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <memory>

// Before the QApplication is made.
inline void preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The ticks are driven by the driver; the timers only say whether they run.
inline std::unique_ptr<MainWindow> showDriverWindow() {
    setTestClock(0);
    setBoxRecorder([](const ShownBox&) {});
    std::filesystem::current_path(KALVO_BINARY_DIR); // the program's Files are there
    auto form = std::make_unique<MainWindow>();
    form->statisticsTimer->disconnect();
    form->blinkTimer->disconnect();
    form->resize(760, 555);
    form->show();
    QApplication::processEvents();
    return form;
}
