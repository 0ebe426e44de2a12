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
    static const bool done = [] {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    (void)done;
}

std::optional<std::filesystem::path> run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fromQtPath(dialog.selectedFiles().constFirst());
}
} // namespace

void setOpenDialogAnswer(OpenDialogAnswer a) {
    answer = std::move(a);
}

std::unique_ptr<QFileDialog> makeOpenDialog(QWidget* parent, const OpenDialogOptions& options) {
    keepSettingsNowhere();
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setNameFilters(options.filters);
    dialog->setDefaultSuffix(options.defaultSuffix);
    if (!options.initialDir.isEmpty())
        dialog->setDirectory(options.initialDir);
    return dialog;
}

std::optional<std::filesystem::path> openFileDialog(QWidget* parent,
                                                    const OpenDialogOptions& options) {
    if (answer)
        return answer(options);
    return run(*makeOpenDialog(parent, options));
}

void setSaveDialogAnswer(SaveDialogAnswer a) {
    saveAnswer = std::move(a);
}

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const SaveDialogOptions& options) {
    keepSettingsNowhere();
    auto dialog = std::make_unique<QFileDialog>(parent, options.caption);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setNameFilters(options.filters);
    dialog->setDefaultSuffix(options.defaultSuffix);
    if (!options.initialDir.isEmpty())
        dialog->setDirectory(options.initialDir);
    dialog->selectFile(options.fileName);
    return dialog;
}

std::optional<std::filesystem::path> saveFileDialog(QWidget* parent,
                                                    const SaveDialogOptions& options) {
    if (saveAnswer)
        return saveAnswer(options);
    return run(*makeSaveDialog(parent, options));
}
