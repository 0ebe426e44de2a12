// "Klawisze": which keys and stages the course teaches, chosen by hand.
#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <set>
#include <string>
#include <vector>

class QTreeWidget;

struct CourseKeyStage {
    QString caption;  // "Litery", "Wielkie litery" …
    std::string keys; // Windows-1250, in the order the course brings them
};

// What the learner chose: keys brought in at once, keys and stages left out. A key not named
// follows the course.
struct CourseKeyChoice {
    bool operator==(const CourseKeyChoice&) const = default;

    std::set<char> included;
    std::set<char> leftOut;
    std::set<QString> stagesLeftOut;
};

class CourseKeysDialog : public QDialog {
    Q_OBJECT
public:
    CourseKeysDialog(std::vector<CourseKeyStage> stages, const CourseKeyChoice& choice,
                     QWidget* parent = nullptr);

    // The choice as the tree shows it now.
    CourseKeyChoice choice() const;
    QTreeWidget* keyTree;

private:
    std::vector<CourseKeyStage> stages_;
};
