// The "Mapa błędów" window: the keyboard coloured by the learner's errors or time per key.
#pragma once

#include "keyboard/Keyboard.h"
#include "progress/HeatMap.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QButtonGroup;
class QLabel;
class QSpinBox;

class HeatMapWindow : public QDialog {
    Q_OBJECT
public:
    // keys(n) sums the newest n exercises, all of them for 0.
    using KeySource = std::function<KeySummaries(int lastExercises)>;
    HeatMapWindow(keyb keyboard, KeySource keys, QWidget* parent = nullptr);

    void setLayer(KeyLayer layer);
    void setMeasure(HeatMeasure measure);
    void setLastExercises(int n);
    // For keys summed over a span the caller chose (a class's period): the span is named instead
    // of offering the newest exercises.
    void fixSpan(const QString& span);
    // What the window shows now.
    const QImage& picture() const { return picture_; }

private:
    void refresh();
    void repaint();

    keyb keyboard_;
    KeySource source_;
    KeySummaries keys_{};
    KeyLayer layer_ = KeyLayer::Plain;
    HeatMeasure measure_ = HeatMeasure::Errors;
    QImage picture_;
    QLabel* pictureLabel_;
    QButtonGroup* layers_;
    QButtonGroup* measures_;
    QLabel* lastLabel_;
    QSpinBox* lastExercises_;
};
