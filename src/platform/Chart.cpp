#include "platform/Chart.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// Between a left-axis label and the axis line: the tick and a pixel.
constexpr int labelGap = 6;
constexpr int tickLength = 5;
// Room kept inside the frame: left of the labels, right of and below the plot, above the title.
constexpr int leftMargin = 4, rightMargin = 4, bottomMargin = 6, titleMargin = 2;
// Between the title and the top of the plot: half a label hangs above the top grid line.
constexpr int titleGap = 8;
// The axis labels' colour until one is set: the dark grey of a chart's theme.
constexpr TColor themeLabelColour = rgbColour(0x40, 0x40, 0x44);

// The smallest of 1, 2, 5 times a power of ten that is at least `wanted`.
double roundStep(double wanted) {
    if (!(wanted > 0))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= wanted)
            return m * power;
    return 10 * power;
}

QFont pixelFont(const QString& family, int pixelSize) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    return f;
}
} // namespace

Chart::Chart(QWidget* parent)
    : QWidget(parent), titleFont_(pixelFont(QStringLiteral("Arial"), 11)),
      labelFont_(pixelFont(QStringLiteral("Arial"), 10)), labelColour_(themeLabelColour) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layOut();
}

void Chart::clearSeries() {
    values_.clear();
    points_.clear();
    update();
}

double Chart::bottomAxisMaximum() const {
    return std::max<double>(double(values_.size()) - 1, 1);
}

// A plot column shows no more of the curve than its first, lowest, highest and last points, so
// beyond four points a column only those are drawn: the same picture, at a cost that no longer
// grows with the length of the exercise.
std::size_t Chart::plottedPointLimit() const {
    return 4 * std::size_t(std::max(plot_.width(), 1.0));
}

void Chart::plotValues() {
    const std::size_t n = values_.size();
    points_.clear();
    const auto add = [&](std::size_t i) {
        if (points_.isEmpty() || points_.constLast().x() < double(i))
            points_.append(QPointF(double(i), values_[i]));
    };
    if (n <= plottedPointLimit()) {
        for (std::size_t i = 0; i < n; ++i)
            add(i);
        return;
    }
    // The points are grouped by the pixel column they fall in, as the bottom axis spans 0 to
    // n - 1 across the plot.
    const double scale = plot_.width() / double(n - 1);
    const auto column = [&](std::size_t i) { return std::floor(plot_.left() + double(i) * scale); };
    points_.reserve(qsizetype(plottedPointLimit()) + 4);
    for (std::size_t first = 0, end; first < n; first = end) {
        const double c = column(first);
        for (end = first + 1; end < n && column(end) == c; ++end) {
        }
        const auto [low, high] = std::minmax_element(values_.begin() + std::ptrdiff_t(first),
                                                     values_.begin() + std::ptrdiff_t(end));
        const std::size_t a = std::size_t(low - values_.begin());
        const std::size_t b = std::size_t(high - values_.begin());
        add(first);
        add(std::min(a, b));
        add(std::max(a, b));
        add(end - 1);
    }
}

void Chart::appendValue(double value) {
    values_.push_back(value);
    // The whole curve stays in view: a long exercise is compressed, never scrolled.
    if (values_.size() > plottedPointLimit())
        plotValues();
    else
        points_.append(QPointF(double(values_.size() - 1), value));
    update();
}

int Chart::pointCount() const {
    return int(values_.size());
}

double Chart::valueAt(int index) const {
    if (index < 0 || std::size_t(index) >= values_.size())
        throw std::out_of_range("chart point index out of range");
    return values_[std::size_t(index)];
}

void Chart::setLeftAxisMaximum(double value) {
    yMax_ = value;
    layOut();
}

void Chart::setLeftAxisMinimum(double value) {
    yMin_ = value;
    layOut();
}

void Chart::setLeftAxisIncrement(double step) {
    increment_ = std::max(step, 0.0);
    layOut();
}

// Grid lines start from 0, one per step. Labels need room: when the given increment would crowd
// them, a round multiple of it is used; with no increment the step is only round. The labels'
// width, and so the plot's left edge, follows from the step.
void Chart::layOut() {
    const QRect inside = rect().adjusted(1, 1, -1, -1); // within the frame
    int top = inside.top();
    if (!title_.isEmpty())
        top += titleMargin + int(title_.size()) * QFontMetrics(titleFont_).height();
    top += titleGap;
    const int bottom = inside.bottom() - bottomMargin;
    const double pixels = std::max(double(bottom - top), 40.0);

    const QFontMetrics metrics(labelFont_);
    const double pitch = metrics.height() + 6;
    const double wanted = (yMax_ - yMin_) * pitch / pixels;
    step_ = increment_ > 0 ? increment_ * roundStep(std::max(1.0, wanted / increment_))
                           : roundStep(wanted);

    int labelWidth = 0;
    for (double v : gridValues())
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(QString::number(std::llround(v))));
    const int left = inside.left() + leftMargin + labelWidth + labelGap + 1;
    const int right = inside.right() - rightMargin;
    const QRectF plot(QPointF(left, top), QPointF(std::max(left, right), std::max(top, bottom)));
    if (plot != plot_) {
        const bool wider = plot.width() != plot_.width();
        plot_ = plot;
        // A narrower or wider plot has other columns.
        if (wider && (values_.size() > 4 || std::size_t(points_.size()) != values_.size()))
            plotValues();
    }
    update();
}

std::vector<double> Chart::gridValues() const {
    std::vector<double> values;
    if (yMax_ > yMin_ && step_ > 0)
        for (double k = std::ceil(yMin_ / step_); k * step_ <= yMax_ && values.size() < 1000; ++k)
            values.push_back(k * step_);
    return values;
}

QString Chart::titleLine(int index) const {
    return index >= 0 && index < title_.size() ? title_[index] : QString();
}

void Chart::setTitleLine(int index, const QString& text) {
    if (index < 0 || (index < title_.size() && title_[index] == text))
        return;
    const bool added = index >= title_.size();
    while (title_.size() <= index)
        title_.append(QString());
    title_[index] = text;
    if (added)
        layOut();
    else
        update(rect().left(), rect().top(), width(), int(plot_.top()));
}

void Chart::setTitleFont(const QString& family, int pixelSize, TColor colour) {
    titleFont_ = pixelFont(family, pixelSize);
    titleColour_ = colour;
    layOut();
}

void Chart::setAxisLabelColour(TColor c) {
    labelColour_ = c;
    update();
}

void Chart::setSeriesColour(TColor c) {
    seriesColour_ = c;
    update();
}

void Chart::setBackgroundGradient(TColor from, TColor to) {
    gradientFrom_ = from;
    gradientTo_ = to;
    update();
}

void Chart::setLeftWallColour(TColor c) {
    wallColour_ = c;
    update();
}

void Chart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void Chart::paintEvent(QPaintEvent*) {
    // Qt clips the painter to the region being painted.
    QPainter p(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    p.fillRect(rect(), Qt::black); // the frame
    QLinearGradient gradient(inside.topLeft(), inside.bottomLeft());
    gradient.setColorAt(0, toQColor(gradientFrom_));
    gradient.setColorAt(1, toQColor(gradientTo_));
    p.fillRect(inside, gradient);

    p.setFont(titleFont_);
    p.setPen(toQColor(titleColour_));
    const int lineHeight = QFontMetrics(titleFont_).height();
    for (int i = 0; i < title_.size(); ++i)
        p.drawText(QRect(inside.left(), inside.top() + titleMargin + i * lineHeight, inside.width(),
                         lineHeight),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title_[i]);

    const QRect plot = plot_.toRect();
    if (plot.height() <= 0 || plot.width() <= 0 || !(yMax_ > yMin_))
        return;
    p.fillRect(plot_, toQColor(wallColour_));
    const auto yOf = [&](double v) {
        return plot_.bottom() - (v - yMin_) / (yMax_ - yMin_) * plot_.height();
    };

    // Grid, ticks and labels; then the axis line over the grid's left ends.
    const QFontMetrics metrics(labelFont_);
    p.setFont(labelFont_);
    const int labelRight = plot.left() - labelGap - 1;
    for (double v : gridValues()) {
        const int y = int(std::floor(yOf(v)));
        p.setPen(QPen(toQColor(clSilver), 1));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(plot.left() - tickLength, y, plot.left() - 1, y);
        const QString text = QString::number(std::llround(v));
        // Centred on its tick, but never hanging below the plot's bottom edge.
        const int textTop =
            std::min(y - metrics.height() / 2, int(plot_.bottom()) - metrics.ascent());
        p.setPen(toQColor(labelColour_));
        p.drawText(labelRight - metrics.horizontalAdvance(text), textTop + metrics.ascent(), text);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.left() - 1, plot.top(), plot.left() - 1, int(plot_.bottom()));

    if (points_.isEmpty())
        return;
    const double xScale = plot_.width() / bottomAxisMaximum();
    QList<QPointF> pixels;
    pixels.reserve(points_.size());
    for (const QPointF& point : points_)
        pixels.append(QPointF(plot_.left() + point.x() * xScale, yOf(point.y())));
    p.setClipRect(plot_, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(seriesColour_), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawPolyline(pixels.constData(), int(pixels.size()));
}
