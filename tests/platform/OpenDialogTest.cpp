/*
 * Exercises the open and save file dialogs. It covers the options they are built from, the path
 * returned on accept and nothing on cancel, the suffix added to a bare save name, and the test
 * hook that answers instead of a dialog. It also checks that using them writes no settings file.
 * answerDialogWith must be called before the dialog opens, since its zero-delay timer fires only
 * once the modal loop runs.
 */
#include "platform/OpenDialog.h"

#include "BoxLog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Everything under the folders where Qt would keep settings and state.
QStringList filesWhereSettingsGo() {
    QStringList found;
    for (const auto location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::AppConfigLocation,
          QStandardPaths::GenericDataLocation}) {
        const QString root = QStandardPaths::writableLocation(location);
        QDir dir(root);
        if (!dir.exists())
            continue;
        // Only files directly inside each location are listed; subfolders are not entered.
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            found << root + u'/' + f;
    }
    return found;
}

// Answers the modal dialog as soon as it runs.
void answerDialogWith(const QString& file) {
    // The file name is captured by value because the lambda runs later, after this function has
    // returned.
    QTimer::singleShot(0, [file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // An empty name stands for pressing Cancel.
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The first member is the initial folder and the second the name filters, as the checks on
// seen.initialDir and seen.filters show.
const OpenDialogOptions textFiles{QString::fromStdString(testData("exercise")),
                                  {QStringLiteral("txt(*.txt)")},
                                  QStringLiteral("txt")};
} // namespace

TEST(OpenDialog, ReturnsTheChosenFileAndNothingOnCancel) {
    const QString file = QString::fromStdString(testData("exercise/empty.txt"));
    answerDialogWith(file);
    const auto chosen = openFileDialog(nullptr, textFiles);
    ASSERT_TRUE(chosen);
    // Both sides are made canonical, so an equivalent path spelled differently still compares
    // equal.
    EXPECT_EQ(std::filesystem::canonical(*chosen),
              std::filesystem::canonical(testData("exercise/empty.txt")));

    answerDialogWith(QString());
    EXPECT_FALSE(openFileDialog(nullptr, textFiles));
}

TEST(OpenDialog, IsSetUpFromTheOptions) {
    const auto dialog =
        makeOpenDialog(nullptr, {QString::fromStdString(testData("exercise")),
                                 {QStringLiteral("text (*.txt)"), QStringLiteral("(*.*)")},
                                 QString()});
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{QStringLiteral("text (*.txt)"), QStringLiteral("(*.*)")}));
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(QString::fromStdString(testData("exercise"))).canonicalPath());
    // AnyFile lets the dialog return a name that need not exist yet.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
}

TEST(OpenDialog, LeavesNoSettingsFileBehind) {
    const QStringList before = filesWhereSettingsGo();
    answerDialogWith(QString::fromStdString(testData("exercise/empty.txt")));
    ASSERT_TRUE(openFileDialog(nullptr, textFiles));
    {
        // The dialog is shown and destroyed within its own scope, so anything it writes on closing
        // happens before the check.
        const auto dialog = makeOpenDialog(nullptr, textFiles);
        dialog->show();
        QApplication::processEvents();
    }
    EXPECT_EQ(filesWhereSettingsGo().join(u' ').toStdString(), before.join(u' ').toStdString());
}

TEST(OpenDialog, TestsCanAnswerInsteadOfTheLearner) {
    OpenDialogOptions seen;
    // While an answer is set, openFileDialog passes it the options and returns its result without
    // showing a dialog. Clearing it with an empty function right after keeps later tests from
    // being answered.
    setOpenDialogAnswer([&seen](const OpenDialogOptions& o) {
        seen = o;
        return std::filesystem::path("/somewhere/chosen.txt");
    });
    const auto chosen = openFileDialog(nullptr, textFiles);
    setOpenDialogAnswer({});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::filesystem::path("/somewhere/chosen.txt"));
    EXPECT_EQ(seen.filters, textFiles.filters);
    EXPECT_EQ(seen.initialDir, textFiles.initialDir);
}

namespace {
SaveDialogOptions csvFile(const QString& dir) {
    return {QStringLiteral("Eksportuj CSV"),
            dir,
            QStringLiteral("historia.csv"),
            {QStringLiteral("CSV (*.csv)")},
            QStringLiteral("csv")};
}
} // namespace

TEST(SaveDialog, IsSetUpFromTheOptions) {
    QTemporaryDir dir;
    // The dialog must start in the given folder with the default name already selected, and it
    // must keep overwrite confirmation on.
    const auto dialog = makeSaveDialog(nullptr, csvFile(dir.path()));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Eksportuj CSV"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("CSV (*.csv)")});
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(dialog->selectedFiles().value(0), dir.filePath(QStringLiteral("historia.csv")));
}

TEST(SaveDialog, ReturnsTheNamedFileWithItsSuffixAndNothingOnCancel) {
    QTemporaryDir dir;
    // Only a bare name is typed; the returned path must gain the .csv default suffix.
    answerDialogWith(dir.filePath(QStringLiteral("wyniki")));
    const auto chosen = saveFileDialog(nullptr, csvFile(dir.path()));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen,
              std::filesystem::path(dir.filePath(QStringLiteral("wyniki.csv")).toStdString()));

    answerDialogWith(QString());
    EXPECT_FALSE(saveFileDialog(nullptr, csvFile(dir.path())));
}

TEST(SaveDialog, LeavesNoSettingsFileBehind) {
    const QStringList before = filesWhereSettingsGo();
    QTemporaryDir dir;
    answerDialogWith(dir.filePath(QStringLiteral("historia.csv")));
    ASSERT_TRUE(saveFileDialog(nullptr, csvFile(dir.path())));
    EXPECT_EQ(filesWhereSettingsGo().join(u' ').toStdString(), before.join(u' ').toStdString());
}
