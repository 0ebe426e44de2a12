#include "platform/Chart.h"

#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QLinearGradient>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// Between a left-axis label and the axis line: the tick and a pixel.
constexpr int labelGap = 6;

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
} // namespace

Chart::Chart(QWidget* parent)
    : QWidget(parent), chart_(new QChart()), series_(new QLineSeries()), axisX_(new QValueAxis()),
      axisY_(new QValueAxis()) {
    // Made with its chart: a view made empty would leave its own default chart behind.
    view_ = new QChartView(chart_, this);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    chart_->legend()->hide();
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(2, 0, 6, 2));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setPlotAreaBackgroundVisible(true);
    chart_->addSeries(series_);

    QFont labels(QStringLiteral("Arial"));
    labels.setPixelSize(10);
    axisY_->setLabelsFont(labels);
    axisY_->setLabelFormat(QStringLiteral("%d"));
    axisY_->setRange(-10, 400);
    axisY_->setGridLinePen(QPen(toQColor(clSilver), 1, Qt::SolidLine));
    axisY_->setLinePen(QPen(Qt::black, 1));
    axisY_->setMinorTickCount(0);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    // Qt's labels keep their room in the layout but are not seen: the chart draws its own (see
    // updateLabels), in the colour the theme gives them.
    labelColour_ = axisY_->labelsBrush().color();
    axisY_->setLabelsBrush(Qt::transparent);
    axisX_->setRange(0, 1);
    axisX_->setVisible(false);
    chart_->addAxis(axisX_, Qt::AlignBottom);
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    series_->setPointsVisible(false);
    setSeriesColour(clGreen);
    setBackgroundGradient(clWhite, clSilver);

    view_->setFocusPolicy(Qt::NoFocus);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameStyle(QFrame::Box | QFrame::Plain);
    view_->setLineWidth(1);
    view_->setMinimumSize(0, 0);

    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        updateTicks();
        // A narrower or wider plot has other columns.
        if (values_.size() > 4 || std::size_t(series_->count()) != values_.size())
            plotValues();
    });
    updateTicks();
}

void Chart::clearSeries() {
    values_.clear();
    series_->clear();
    axisX_->setRange(0, 1);
}

// A plot column shows no more of the curve than its first, lowest, highest and last points, so
// beyond four points a column the series keeps only those: the same picture, while Qt's layout
// of the curve, redone on every append, no longer grows with the length of the exercise.
std::size_t Chart::plottedPointLimit() const {
    return 4 * std::size_t(std::max(chart_->plotArea().width(), 1.0));
}

void Chart::plotValues() {
    const std::size_t n = values_.size();
    QList<QPointF> points;
    const auto add = [&](std::size_t i) {
        if (points.isEmpty() || points.constLast().x() < double(i))
            points.append(QPointF(double(i), values_[i]));
    };
    if (n <= plottedPointLimit()) {
        for (std::size_t i = 0; i < n; ++i)
            add(i);
    } else {
        // The points are grouped by the pixel column they fall in, as the bottom axis spans
        // 0 to n - 1 across the plot.
        const QRectF plot = chart_->plotArea();
        const double scale = plot.width() / double(n - 1);
        const auto column = [&](std::size_t i) {
            return std::floor(plot.left() + double(i) * scale);
        };
        points.reserve(qsizetype(plottedPointLimit()) + 4);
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
    series_->replace(points);
}

void Chart::appendValue(double value) {
    values_.push_back(value);
    const int x = int(values_.size()) - 1;
    // The whole curve stays in view: a long exercise is compressed, never scrolled.
    const double right = std::max(x, 1);
    const bool reduced = values_.size() > plottedPointLimit();
    if (!reduced && axisX_->min() == 0 && axisX_->max() == right) {
        series_->append(x, value);
        return;
    }
    // The new range lays out the whole curve again, new point included: the series is kept
    // quiet so that the curve is not laid out a second time for the point alone.
    {
        const QSignalBlocker quiet(series_);
        if (reduced)
            plotValues();
        else
            series_->append(x, value);
    }
    axisX_->setRange(0, right);
}

int Chart::pointCount() const {
    return int(values_.size());
}

double Chart::valueAt(int index) const {
    if (index < 0 || std::size_t(index) >= values_.size())
        throw std::out_of_range("chart point index out of range");
    return values_[std::size_t(index)];
}

double Chart::leftAxisMaximum() const {
    return axisY_->max();
}

void Chart::setLeftAxisMaximum(double value) {
    axisY_->setMax(value);
    updateTicks();
}

void Chart::setLeftAxisMinimum(double value) {
    axisY_->setMin(value);
    updateTicks();
}

void Chart::setLeftAxisIncrement(double step) {
    increment_ = std::max(step, 0.0);
    updateTicks();
}

// Grid lines start from 0, one per step. Labels need room: when the given increment would crowd
// them, a round multiple of it is used; with no increment the step is only round.
void Chart::updateTicks() {
    const double pixels = std::max(chart_->plotArea().height(), 40.0);
    const double pitch = QFontMetrics(axisY_->labelsFont()).height() + 6;
    const double wanted = (axisY_->max() - axisY_->min()) * pitch / pixels;
    const double step = increment_ > 0 ? increment_ * roundStep(std::max(1.0, wanted / increment_))
                                       : roundStep(wanted);
    axisY_->setTickType(QValueAxis::TicksDynamic);
    if (axisY_->tickAnchor() != 0)
        axisY_->setTickAnchor(0);
    if (axisY_->tickInterval() != step)
        axisY_->setTickInterval(step);
    updateLabels();
}

// Qt centres each label on its tick, so the "0", a few pixels above the bottom edge of the
// plot, would hang half below it. The labels are laid out here instead: right-aligned beside
// their ticks, centred on them, but none lower than the plot's bottom edge.
void Chart::updateLabels() {
    const double low = axisY_->min(), high = axisY_->max(), step = axisY_->tickInterval();
    std::vector<double> values;
    if (high > low && step > 0)
        for (double k = std::ceil(low / step); k * step <= high && values.size() < 1000; ++k)
            values.push_back(k * step);

    const QFont font = axisY_->labelsFont();
    const QFontMetrics metrics(font);
    const QRectF plot = chart_->plotArea();
    while (labels_.size() < values.size())
        labels_.push_back(new QGraphicsSimpleTextItem(chart_));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QGraphicsSimpleTextItem* label = labels_[i];
        if (i >= values.size() || plot.height() <= 0) {
            label->hide();
            continue;
        }
        const QString text = QString::number(std::llround(values[i]));
        const double tick = plot.bottom() - (values[i] - low) / (high - low) * plot.height();
        const double top =
            std::min(tick - metrics.height() / 2.0, plot.bottom() - metrics.ascent());
        label->setFont(font);
        label->setBrush(labelColour_);
        label->setText(text);
        label->setPos(std::round(plot.left() - labelGap - metrics.horizontalAdvance(text)),
                      std::round(top));
        label->show();
    }
}

QString Chart::titleLine(int index) const {
    return index >= 0 && index < title_.size() ? title_[index] : QString();
}

void Chart::setTitleLine(int index, const QString& text) {
    if (index < 0)
        return;
    while (title_.size() <= index)
        title_.append(QString());
    title_[index] = text;
    updateTitle();
}

void Chart::updateTitle() {
    QStringList escaped;
    for (const QString& line : title_)
        escaped.append(line.toHtmlEscaped());
    // Setting a title lays the chart out again, even when the text is the same.
    const QString title = escaped.join(QStringLiteral("<br>"));
    if (title != chart_->title())
        chart_->setTitle(title);
}

void Chart::setTitleFont(const QString& family, int pixelSize, TColor colour) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    chart_->setTitleFont(f);
    chart_->setTitleBrush(toQColor(colour));
}

void Chart::setAxisLabelColour(TColor c) {
    labelColour_ = toQColor(c);
    for (QGraphicsSimpleTextItem* label : labels_)
        label->setBrush(labelColour_);
}

void Chart::setSeriesColour(TColor c) {
    series_->setPen(QPen(toQColor(c), 2));
}

void Chart::setBackgroundGradient(TColor from, TColor to) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, toQColor(from));
    g.setColorAt(1, toQColor(to));
    chart_->setBackgroundBrush(g);
}

void Chart::setLeftWallColour(TColor c) {
    chart_->setPlotAreaBackgroundBrush(toQColor(c));
}
