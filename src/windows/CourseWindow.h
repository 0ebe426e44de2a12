// "Postęp kursu": the learner's keyboard by the state of each key, the key under the mouse or
// chosen, what was done and what comes next.
#pragma once

#include "course/CourseOverview.h"
#include "keyboard/Keyboard.h"
#include "progress/HeatMap.h"

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QLabel;

class CourseWindow : public QDialog {
    Q_OBJECT
public:
    CourseWindow(keyb keyboard, CourseOverview overview, QWidget* parent = nullptr);

    void setLayer(KeyLayer layer);
    // The key whose figures are shown, as if the mouse were on it.
    void showKey(char key);
    const QImage& picture() const { return picture_; }
    QLabel* summaryLabel;
    QLabel* keyLabel;
    QLabel* focusLabel;
    QLabel* comingLabel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaint();

    keyb keyboard_;
    CourseOverview overview_;
    KeyLayer layer_ = KeyLayer::Plain;
    QImage picture_;
    QLabel* pictureLabel_;
    QButtonGroup* layers_;
};
