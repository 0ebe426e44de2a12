// A main window created in a scratch start directory that holds the shipped keyboard layout.
#pragma once

#include "BoxLog.h"
#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Each test runs in a fresh temporary folder made the current directory, with Files/myKeyboard
// copied from the source tree. The window is made only by createForm or shownForm and is owned by
// form.
class MainWindowFixture : public ::testing::Test {
protected:
    // Clears the shown boxes and the exercise state left by an earlier test, and saves the current
    // directory before changing it.
    void SetUp() override {
        clearShownBoxes();
        resetExerciseState();
        ASSERT_TRUE(scratch.isValid());
        previousDir = std::filesystem::current_path();
        root = std::filesystem::path(QFile::encodeName(scratch.path()).toStdString());
        std::filesystem::create_directory(root / "Files");
        std::filesystem::copy_file(std::filesystem::path(KALVO_SOURCE_DIR) / "Files" / "myKeyboard",
                                   root / "Files" / "myKeyboard");
        std::filesystem::current_path(root);
    }

    void TearDown() override {
        // The window is destroyed while the scratch folder is still current, before the directory
        // and the exercise state are restored.
        form.reset();
        std::filesystem::current_path(previousDir);
        resetExerciseState();
    }

    void writeLayout(const std::string& text) {
        // Written in binary mode, so CRLF line ends reach the file byte for byte.
        std::ofstream(root / "Files" / "myKeyboard", std::ios::binary | std::ios::trunc) << text;
    }

    MainWindow& createForm() {
        // Replaces, and so destroys, any window made earlier in the same test.
        form = std::make_unique<MainWindow>();
        return *form;
    }

    // Shown, with the queued repaints of the panes done.
    MainWindow& shownForm() {
        createForm();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
        return *form;
    }

    void resizeForm(int w, int h) {
        form->resize(w, h);
        QApplication::processEvents();
    }

    QTemporaryDir scratch;
    std::filesystem::path root;
    std::filesystem::path previousDir;
    std::unique_ptr<MainWindow> form;
};
