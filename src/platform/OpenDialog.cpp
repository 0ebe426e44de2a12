/*
 * Both file dialogs are built by one helper as Qt's widget dialog in any-file mode, with user
 * settings redirected before the first is made. Open and save differ in accept mode and caption,
 * and save also proposes a file name. The public entry points return the test answer when one is
 * set and otherwise run the dialog modally. The result is the first selected file as a filesystem
 * path, or nothing when cancelled or empty.
 */
#include "platform/OpenDialog.h"
#include "platform/QtPath.h"

#include <QFile>
#include <QFileDialog>
#include <QSettings>

namespace {
OpenDialogAnswer answer;
SaveDialogAnswer saveAnswer;

// The program keeps nothing between runs. A directory that cannot exist makes every write of
// user-scope settings fail quietly instead of creating a file.
void keepSettingsNowhere() {
    // The local static runs the redirection once, on the first dialog, for both the native and the
    // INI format.
    static const bool done = [] {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    (void)done;
}

// A widget dialog, never the desktop's, whose answers tests can give.
std::unique_ptr<QFileDialog> fileDialog(QWidget* parent, const QString& caption,
                                        QFileDialog::AcceptMode mode, const QStringList& filters,
                                        const QString& defaultSuffix, const QString& initialDir) {
    keepSettingsNowhere();
    auto dialog = std::make_unique<QFileDialog>(parent, caption);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(defaultSuffix);
    if (!initialDir.isEmpty())
        dialog->setDirectory(initialDir);
    return dialog;
}

std::optional<std::filesystem::path> run(QFileDialog& dialog) {
    // An accepted dialog with no selected file counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fromQtPath(dialog.selectedFiles().constFirst());
}
} // namespace

void setOpenDialogAnswer(OpenDialogAnswer a) {
    answer = std::move(a);
}

std::unique_ptr<QFileDialog> makeOpenDialog(QWidget* parent, const OpenDialogOptions& options) {
    return fileDialog(parent, QString(), QFileDialog::AcceptOpen, options.filters,
                      options.defaultSuffix, options.initialDir);
}

std::optional<std::filesystem::path> openFileDialog(QWidget* parent,
                                                    const OpenDialogOptions& options) {
    if (answer)
        return answer(options);
    // The temporary dialog is destroyed at the end of this statement, after its answer has been
    // taken.
    return run(*makeOpenDialog(parent, options));
}

void setSaveDialogAnswer(SaveDialogAnswer a) {
    saveAnswer = std::move(a);
}

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const SaveDialogOptions& options) {
    auto dialog = fileDialog(parent, options.caption, QFileDialog::AcceptSave, options.filters,
                             options.defaultSuffix, options.initialDir);
    // The proposed name goes into the name field after the directory has been set by the helper.
    dialog->selectFile(options.fileName);
    return dialog;
}

std::optional<std::filesystem::path> saveFileDialog(QWidget* parent,
                                                    const SaveDialogOptions& options) {
    if (saveAnswer)
        return saveAnswer(options);
    return run(*makeSaveDialog(parent, options));
}
