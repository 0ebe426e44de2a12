// The class server's options: the fields give back the settings, and the connection check runs
// off the window's thread and says what it found.
#include "windows/ClassServerDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

TEST(ClassServerDialog, FieldsGiveBackTheSettingsAndTheCheckRunsOffTheWindowsThread) {
    ClassSettings settings;
    settings.host = QStringLiteral("serwer.szkola.pl");
    settings.port = QStringLiteral("5433");
    settings.database = QStringLiteral("kalvo");
    settings.user = QStringLiteral("jan");
    settings.sslmode = QStringLiteral("require");
    settings.className = QStringLiteral("4b \"; DROP TABLE x; --");
    const QThread* windowThread = QThread::currentThread();
    std::atomic<bool> offThread = false;
    ClassSettings checked;
    ClassServerDialog dialog(settings, [&](const ClassSettings& s) {
        offThread = QThread::currentThread() != windowThread;
        checked = s;
        ConnectionCheck c;
        c.problem = ConnectionProblem::LoginRefused;
        c.message = QStringLiteral("Serwer nie przyjął logowania");
        return c;
    });
    EXPECT_EQ(dialog.settings(), settings);

    dialog.userEdit->setText(QStringLiteral(" ola "));
    dialog.sslModeBox->setCurrentIndex(0); // libpq's own default
    dialog.onCheck();
    EXPECT_FALSE(dialog.checkButton->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return dialog.checkResult->text() == QStringLiteral("Serwer nie przyjął logowania");
        },
        5000));
    EXPECT_TRUE(offThread);
    EXPECT_EQ(checked.user, QStringLiteral("ola"));
    EXPECT_EQ(checked.sslmode, QString());
    EXPECT_TRUE(dialog.checkButton->isEnabled());
}

// A check still under way when the dialog closes answers nobody.
TEST(ClassServerDialog, ACheckThatOutlivesTheDialogIsDropped) {
    std::atomic<bool> release = false, finished = false;
    {
        ClassServerDialog dialog({}, [&](const ClassSettings&) {
            while (!release)
                QThread::msleep(5);
            finished = true;
            return ConnectionCheck{};
        });
        dialog.onCheck();
    }
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(finished); }, 5000));
    QTest::qWait(50); // the answer's event, had it been delivered, would have crashed here
}
