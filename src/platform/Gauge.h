// A horizontal gauge: progress against a maximum, optional percentage text.
#pragma once

#include "platform/TColor.h"

#include <QWidget>

class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    void setProgress(int value);
    int progress() const { return progress_; }
    void setMaxValue(int value);
    int maxValue() const { return max_; }
    void setForeColor(TColor c);
    TColor foreColor() const { return fore_; }
    void setShowText(bool show);
    bool showText() const { return showText_; }
    // The percentage drawn; a value above the maximum shows as full.
    int percentDone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    int max_ = 100;
    TColor fore_ = clBlack;
    bool showText_ = true;
};
