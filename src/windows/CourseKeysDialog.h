// "Klawisze": which keys and stages the course teaches, chosen by hand.
#pragma once

#include "course/CourseState.h"

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QTreeWidget;

struct CourseKeyStage {
    QString caption;  // "Litery", "Wielkie litery" …
    std::string keys; // Windows-1250, in the order the course brings them
};

class CourseKeysDialog : public QDialog {
    Q_OBJECT
public:
    CourseKeysDialog(std::vector<CourseKeyStage> stages, const CourseKeyChoice& choice,
                     QWidget* parent = nullptr);

    // The choice as the tree shows it now: a stage unchecked leaves out every key of it.
    CourseKeyChoice choice() const;
    QTreeWidget* keyTree;

private:
    std::vector<CourseKeyStage> stages_;
};
