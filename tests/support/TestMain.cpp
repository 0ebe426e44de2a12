/*
 * Runs all the tests inside one Qt application, headless unless the environment picks a platform,
 * with a private runtime folder when none is set and Qt's standard paths in test mode. Each
 * message box shown is appended to a process-wide list that tests read with shownBoxes and empty
 * with clearShownBoxes.
 */
#include "BoxLog.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

std::vector<ShownBox>& shownBoxes() {
    static std::vector<ShownBox> boxes;
    return boxes;
}

void clearShownBoxes() {
    shownBoxes().clear();
}

std::string testData(const std::string& name) {
    return std::string(KALVO_TEST_DATA) + "/" + name;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared in main so that the runtime folder lasts until every test has run.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
        QFile::setPermissions(runtimeDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    // Nothing of Qt's may write settings into the real home folder.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    setBoxRecorder([](const ShownBox& box) { shownBoxes().push_back(box); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
