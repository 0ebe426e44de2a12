// File open and save dialogs that leave no settings behind, replaceable by an answer in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

struct OpenDialogOptions {
    QString initialDir;    // empty: wherever the dialog was last
    QStringList filters;   // "description(*.ext)", first one chosen
    QString defaultSuffix; // added to a typed name without one
};

// The chosen file, or nothing on Cancel. A typed name need not exist: opening it is the
// caller's business.
std::optional<std::filesystem::path> openFileDialog(QWidget* parent,
                                                    const OpenDialogOptions& options);

// The dialog openFileDialog runs. Qt's file dialog saves its history into a settings file
// when it is destroyed; user-scope settings are sent nowhere before the first one is made.
std::unique_ptr<QFileDialog> makeOpenDialog(QWidget* parent, const OpenDialogOptions& options);

using OpenDialogAnswer =
    std::function<std::optional<std::filesystem::path>(const OpenDialogOptions&)>;
// Tests answer the dialog instead of a learner; an empty answer restores the dialog.
void setOpenDialogAnswer(OpenDialogAnswer answer);

struct SaveDialogOptions {
    QString caption;
    QString initialDir;    // empty: wherever the dialog was last
    QString fileName;      // proposed in the name field
    QStringList filters;   // "description (*.ext)", first one chosen
    QString defaultSuffix; // added to a typed name without one
};

// The file to write, or nothing on Cancel. The dialog asks before an existing file is replaced.
std::optional<std::filesystem::path> saveFileDialog(QWidget* parent,
                                                    const SaveDialogOptions& options);
std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const SaveDialogOptions& options);

using SaveDialogAnswer =
    std::function<std::optional<std::filesystem::path>(const SaveDialogOptions&)>;
void setSaveDialogAnswer(SaveDialogAnswer answer);
