// Shared pieces of the keyboard tests: a pane, layout files written on the fly, colour helpers.
#pragma once

#include "BoxLog.h"
#include "NoticePrint.h"
#include "keyboard/Keyboard.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"
#include "platform/PaintBox.h"
#include "platform/StrToFloat.h"

#include <QTemporaryDir>
#include <exception>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline std::filesystem::path shippedLayout() {
    return std::filesystem::path(KALVO_SOURCE_DIR) / "Files" / "myKeyboard";
}

// The channel value of a grey, or -1 for a colour that is not grey.
inline int grey(TColor c) {
    return redOf(c) == greenOf(c) && greenOf(c) == blueOf(c) ? redOf(c) : -1;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        decimalSeparator = ','; // as the main window sets it at start-up
        clearShownBoxes();
        ASSERT_TRUE(dir.isValid());
        setPaneWidth(531);
        pane.setCanvasFont(QStringLiteral("MS Sans Serif"), 11);
        pane.setBackground(paneColour);
    }
    void TearDown() override { decimalSeparator = '.'; }

    void setPaneWidth(int width) { pane.resize(width, 194); }

    // Adds a layout file to the keyboard as the program loads it: the notices of the load are
    // kept in `notices`, in order, then the error that ended it is raised.
    void appendLayout(keyb& keyboard, const std::filesystem::path& path) {
        LayoutLoad load = loadKeyboardLayout(keyboard, path);
        notices.insert(notices.end(), load.notices.begin(), load.notices.end());
        if (load.error)
            std::rethrow_exception(load.error);
    }
    keyb loadLayout(const std::filesystem::path& path) {
        keyb keyboard;
        appendLayout(keyboard, path);
        return keyboard;
    }
    // A keyboard read from a layout file and painted on the pane, as the program builds it.
    keyb loadAndPaint(const std::filesystem::path& path) {
        keyb keyboard = loadLayout(path);
        paintKeyboard(keyboard, pane.canvas());
        return keyboard;
    }

    std::filesystem::path writeLayout(const std::vector<std::string>& lines,
                                      const char* name = "layout") {
        const auto path = std::filesystem::path(dir.path().toStdString()) / name;
        std::ofstream out(path, std::ios::binary);
        for (const auto& line : lines)
            out << line << "\r\n";
        return path;
    }

    QTemporaryDir dir;
    PaintBox pane;
    std::vector<Notice> notices; // what the loads of the test gave
};
