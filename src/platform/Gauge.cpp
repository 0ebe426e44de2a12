#include "platform/Gauge.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Gauge::setProgress(int value) {
    // The bar never runs outside its frame: below 0 is empty, above the maximum is full.
    value = std::clamp(value, 0, std::max(max_, 0));
    if (value == progress_)
        return;
    progress_ = value;
    update();
}

void Gauge::setMaxValue(int value) {
    max_ = std::max(value, 0);
    progress_ = std::min(progress_, max_);
    update();
}

void Gauge::setForeColor(TColor c) {
    fore_ = c;
    update();
}

void Gauge::setShowText(bool show) {
    showText_ = show;
    update();
}

int Gauge::percentDone() const {
    if (max_ <= 0)
        return 0;
    return int(std::int64_t(progress_) * 100 / max_);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(rect(), Qt::black);
    p.fillRect(inner, Qt::white);
    const int filled = int(std::int64_t(inner.width()) * percentDone() / 100);
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    p.fillRect(bar, toQColor(fore_));
    if (!showText_)
        return;
    // The text reads black on the empty part and white on the bar.
    const QString text = QString::number(percentDone()) + u'%';
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, text);
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, text);
}
