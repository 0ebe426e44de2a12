// "Klasa": the teacher's view of a class, a row per learner marked against the class's targets.
#pragma once

#include "classroom/ClassOverview.h"
#include "classroom/ClassStore.h"
#include "keyboard/Keyboard.h"
#include "progress/ProgressStore.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// Where the window reads the class and writes its targets; each may raise AppError.
struct ClassSource {
    std::function<std::vector<LearnerOverview>(ClassPeriod)> overview;
    std::function<std::optional<ClassTargets>()> targets; // none until the teacher sets them
    std::function<void(const ClassTargets&)> setTargets;
    std::function<std::vector<ResultRow>(const QString& learnerUid)> learnerResults;
    // keys of one learner, or of the whole class when learnerUid is empty
    std::function<KeySummaries(const QString& learnerUid, ClassPeriod)> keys;
};

class ClassLearnerDialog;
class HeatMapWindow;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

class ClassWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the class's targets and this week's overview; raises AppError when either fails.
    ClassWindow(keyb keyboard, const QString& className, ClassSource source,
                QWidget* parent = nullptr);
    ~ClassWindow() override;

    ClassPeriod period() const { return period_; }
    // The period chosen: the overview read again, or the one shown kept when that fails.
    void periodChange();
    void filterChange();
    // A target the source refuses leaves the ones before it shown.
    void saveTargetsClick();
    // The learner on the table's row as shown now: the history, a window of its own.
    ClassLearnerDialog* openLearner(int shownRow);
    HeatMapWindow* openClassMap();
    // The table as shown (filtered and sorted) as CSV; raises AppError when it cannot write.
    void exportTo(const std::filesystem::path& file) const;
    void exportClick();

    QComboBox* periodChoice;
    QLineEdit* nameFilter;
    QTableView* table;
    QSpinBox* targetCpm;
    QDoubleSpinBox* targetAccuracy;
    QPushButton* saveTargetsButton;
    QPushButton* classMapButton;
    QPushButton* exportButton;
    QPushButton* closeButton;

private:
    void fill(std::vector<LearnerOverview> learners);
    void markRows();
    void showTargets();
    QString periodName() const;

    keyb keyboard_;
    QString className_;
    ClassSource source_;
    ClassPeriod period_ = ClassPeriod::ThisWeek;
    std::optional<ClassTargets> targets_;
    // In the model's order.
    std::vector<LearnerOverview> learners_;
    QStandardItemModel* model_;
    QSortFilterProxyModel* shown_;
};
