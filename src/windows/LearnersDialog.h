// "Uczeń": the learners of this computer — choose one, add, rename or delete.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

struct LearnerEntry {
    std::int64_t id = 0;
    QString name;
};

// What the dialog does through the store; each may raise AppError, shown in a box.
struct LearnerActions {
    std::function<std::vector<LearnerEntry>()> list;
    std::function<std::optional<std::int64_t>()> current;
    std::function<void(std::int64_t)> choose;
    std::function<void(const QString&)> add;
    std::function<void(std::int64_t, const QString&)> rename;
    std::function<void(std::int64_t)> remove;
};

class LearnersDialog : public QDialog {
    Q_OBJECT
public:
    explicit LearnersDialog(LearnerActions actions, QWidget* parent = nullptr);

    // The buttons, for the tests.
    QListWidget* learnerList;
    QPushButton* chooseButton;
    QPushButton* addButton;
    QPushButton* renameButton;
    QPushButton* removeButton;

    void onChoose();
    void onAdd();
    void onRename();
    void onRemove();

private:
    void refresh();
    std::optional<LearnerEntry> selected() const;

    LearnerActions actions_;
    std::vector<LearnerEntry> shown_;
};
