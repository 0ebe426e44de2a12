// Small setters for the controls the exercise flow drives; a control not handed over is skipped.
#pragma once

#include "platform/Gauge.h"

#include <QLabel>
#include <QString>
#include <QTimer>

// Switching on a running timer must not restart its interval.
inline void enableTimer(QTimer* timer, bool on) {
    if (!timer)
        return;
    if (on && !timer->isActive())
        timer->start();
    else if (!on)
        timer->stop();
}

inline int timerInterval(const QTimer* timer, int fallback) {
    return timer ? timer->interval() : fallback;
}

inline void setLabelText(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

inline void setGaugeProgress(Gauge* gauge, int value) {
    if (gauge)
        gauge->setProgress(value);
}
