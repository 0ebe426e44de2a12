// One learner of the class as the teacher opens it: the results, newest first, and the keys.
#pragma once

#include "keyboard/Keyboard.h"
#include "progress/ProgressStore.h"

#include <QDialog>
#include <functional>
#include <vector>

class HeatMapWindow;
class QPushButton;
class QTableWidget;

class ClassLearnerDialog : public QDialog {
    Q_OBJECT
public:
    // keys sums the learner's keys over the period the class window shows, named by period.
    ClassLearnerDialog(keyb keyboard, const QString& name, const std::vector<ResultRow>& results,
                       std::function<KeySummaries()> keys, const QString& period,
                       QWidget* parent = nullptr);

    // The learner's heat map over the period, a window of its own; raises what keys raises.
    HeatMapWindow* openHeatMap();

    QTableWidget* table;
    QPushButton* heatMapButton;
    QPushButton* closeButton;

private:
    keyb keyboard_;
    QString name_;
    std::function<KeySummaries()> keys_;
    QString period_;
};
