/*
 * Opens each real message, error and input box under a style that puts icons on dialog buttons,
 * and checks that every visible button of the box still has no icon.
 */
#include "platform/MessageBox.h"
#include "BoxLog.h"

#include <QApplication>
#include <QDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the style does under X: icons on the standard buttons of dialogs.
class IconsOnDialogButtons : public QProxyStyle {
public:
    // Wraps Fusion so every other hint keeps that style's answer; only the button-icon hint is
    // forced on.
    IconsOnDialogButtons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The real boxes are shown, under a style that gives dialog buttons icons.
class ShownBoxes : public ::testing::Test {
protected:
    // With no recorder and no input answer set, the calls must show real modal dialogs, which
    // expectPlainButtons relies on.
    void SetUp() override {
        previousStyle_ = QApplication::style()->name();
        QApplication::setStyle(new IconsOnDialogButtons);
        setBoxRecorder(nullptr);
        setInputAnswer(nullptr);
    }
    void TearDown() override {
        // Restores a recorder that appends every box to shownBoxes(), which other tests read, and
        // then restores the style that was active before.
        setBoxRecorder([](const ShownBox& box) { shownBoxes().push_back(box); });
        QApplication::setStyle(QStyleFactory::create(previousStyle_));
    }

    // Opens a box with `open` and checks its buttons while it is shown; then cancels it.
    void expectPlainButtons(const std::function<void()>& open) {
        bool seen = false;
        // The zero-delay timer fires inside the dialog's own event loop, once open() has made the
        // box the active modal widget; rejecting the box there is what lets open() return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            int shown = 0;
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                if (!b->isVisible())
                    continue;
                ++shown;
                EXPECT_TRUE(b->icon().isNull()) << b->text().toStdString() << " carries an icon";
            }
            EXPECT_GT(shown, 0);
            box->reject();
        });
        open();
        EXPECT_TRUE(seen) << "no modal box was shown";
    }

private:
    QString previousStyle_;
};

TEST_F(ShownBoxes, HavePlainButtons) {
    const std::function<void()> boxes[] = {
        [] { messageBox(QStringLiteral("Wynik"), QStringLiteral("Wyniki"), MB_ICONINFORMATION); },
        [] { messageBox(QStringLiteral("Błąd"), QStringLiteral("Error"), MB_ICONSTOP); },
        [] { showException(QStringLiteral("Range check error")); },
        [] {
            QString value = QStringLiteral("abc");
            // Because the box is rejected, inputQuery must return false and leave the value
            // unchanged.
            EXPECT_FALSE(inputQuery(QStringLiteral("Słowa"), QStringLiteral("Podaj:"), value));
            EXPECT_EQ(value, QStringLiteral("abc"));
        },
    };
    for (const auto& open : boxes)
        expectPlainButtons(open);
}

} // namespace
