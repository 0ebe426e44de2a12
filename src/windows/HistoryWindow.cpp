#include "windows/HistoryWindow.h"

#include "platform/Guard.h"
#include "platform/OpenDialog.h"
#include "progress/ResultColumns.h"
#include "progress/ResultsCsv.h"
#include "windows/ResultsTable.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QSplitter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {
// Blue, orange and a dashed purple, each far in hue from the others.
const QColor speedColour(38, 94, 184);
const QColor effectiveColour(214, 96, 20);
const QColor trendColour(150, 30, 160);

constexpr int minimumKindWidth = 100;
constexpr std::int64_t maximumMarkers = 250;
constexpr qint64 minuteMs = 60'000;
constexpr qint64 dayMs = 24 * 60 * minuteMs;
// Exported a few hundred rows at a time, so that no history is ever held whole.
constexpr std::size_t exportRows = 500;

QLineSeries* newSeries(const QString& name, const QColor& colour, Qt::PenStyle style) {
    auto* series = new QLineSeries();
    series->setName(name);
    QPen pen(colour, 2, style);
    pen.setCapStyle(Qt::RoundCap);
    series->setPen(pen);
    return series;
}
} // namespace

HistoryWindow::HistoryWindow(std::unique_ptr<ResultsReader> reader, QWidget* parent)
    : QDialog(parent), reader_(std::move(reader)) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Historia wyników"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(840, 600);

    // Read before any control is made: a history that cannot be read leaves nothing behind.
    const QStringList kinds = reader_->kinds();
    model_ = new ResultsTableModel(*reader_, this);
    model_->load({});

    auto* filterLabel = new QLabel(QStringLiteral("Ćwiczenie:"));
    kindFilter = new QComboBox();
    kindFilter->setObjectName(QStringLiteral("kindFilter"));
    // Long file names must not widen the window.
    kindFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kindFilter->setMinimumContentsLength(32);
    kindFilter->addItem(QStringLiteral("Wszystkie"));
    kindFilter->addItems(kinds);
    filterLabel->setBuddy(kindFilter);
    auto* filterRow = new QHBoxLayout();
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(kindFilter);
    filterRow->addStretch();

    chart_ = new QChart();
    speedSeries = newSeries(QStringLiteral("Prędkość"), speedColour, Qt::SolidLine);
    effectiveSeries =
        newSeries(QStringLiteral("Faktyczna prędkość"), effectiveColour, Qt::SolidLine);
    trendSeries =
        newSeries(QStringLiteral("Trend faktycznej prędkości"), trendColour, Qt::DashLine);
    timeAxis_ = new QDateTimeAxis();
    speedAxis_ = new QValueAxis();
    speedAxis_->setTitleText(QStringLiteral("Znaki/min"));
    speedAxis_->setLabelFormat(QStringLiteral("%d"));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(speedAxis_, Qt::AlignLeft);
    for (QLineSeries* series : {speedSeries, effectiveSeries, trendSeries}) {
        chart_->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(speedAxis_);
    }
    chart_->legend()->setAlignment(Qt::AlignBottom);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { guard([this] { fitTimeTicks(); }); });
    chart_->setMargins(QMargins(4, 4, 4, 4));
    // Made with its chart: a view made empty would keep a default chart of its own.
    chartView = new QChartView(chart_);
    chartView->setObjectName(QStringLiteral("chart"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumHeight(180);

    table = new QTableView();
    table->setObjectName(QStringLiteral("table"));
    table->setModel(model_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    // Newest first, as loaded: the model reads nothing again for it.
    table->horizontalHeader()->setSortIndicator(historySection(ResultColumn::Date),
                                                Qt::DescendingOrder);
    table->setSortingEnabled(true);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(chartView);
    splitter->addWidget(table);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({330, 220});

    exportButton = new QPushButton(QStringLiteral("&Eksportuj CSV…"));
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setAutoDefault(false);
    closeButton = new QPushButton(QStringLiteral("Zamknij"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->addStretch();
    buttonRow->addWidget(exportButton);
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttonRow);

    connect(kindFilter, &QComboBox::currentIndexChanged, this,
            [this] { guard([this] { kindChange(); }); });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { guard([this] { exportClick(); }); });
    connect(closeButton, &QPushButton::clicked, this, [this] { guard([this] { reject(); }); });

    fillChart();

    sizeColumns();
    table->viewport()->installEventFilter(this);
}

HistoryWindow::~HistoryWindow() = default;

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table->viewport() && event->type() == QEvent::Resize)
        guard([this] { fitKindColumn(); });
    return QDialog::eventFilter(watched, event);
}

// Qt's own fit keeps room for the sort arrow in every column, as wide as the header is high.
// Here the arrow takes its room from the label only where it is shown, as the style draws it.
void HistoryWindow::sizeColumns() {
    QHeaderView* header = table->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    const int arrowRoom = header->sizeHint().height() / 2 + 4 * margin + 2;
    const QFontMetrics metrics(header->font());
    // Measured on the first rows only: every row has the same kind of content.
    header->setResizeContentsPrecision(50);
    const QAbstractItemView* view = table;
    for (int c = 0; c < int(historyColumns.size()); ++c) {
        if (historyColumns[std::size_t(c)] == ResultColumn::Kind)
            continue;
        int title = 0;
        for (const QString& line : resultsTableTitle(historyColumns[std::size_t(c)]).split(u'\n'))
            title = std::max(title, metrics.horizontalAdvance(line));
        header->resizeSection(c, std::max(view->sizeHintForColumn(c), title + arrowRoom));
    }
    fitKindColumn();
}

// The kind takes the width the figures leave, but no less than a readable minimum: a narrow
// window scrolls instead.
void HistoryWindow::fitKindColumn() {
    QHeaderView* header = table->horizontalHeader();
    const int kind = historySection(ResultColumn::Kind);
    int figures = 0;
    for (int c = 0; c < int(historyColumns.size()); ++c)
        if (c != kind)
            figures += header->sectionSize(c);
    header->resizeSection(kind, std::max(minimumKindWidth, table->viewport()->width() - figures));
}

void HistoryWindow::kindChange() {
    model_->setKind(kindFilter->currentIndex() > 0 ? kindFilter->currentText() : QString());
    fillChart();
}

void HistoryWindow::fillChart() {
    const SpeedChartData data =
        reader_->speedChart(model_->selection().kind, historyChartPoints, historyChartSpans);

    QList<QPointF> speed, effective;
    speed.reserve(qsizetype(data.points.size()));
    effective.reserve(qsizetype(data.points.size()));
    double low = 0, high = 0;
    for (const SpeedChartData::Point& p : data.points) {
        speed.append(QPointF(p.ms, p.speed));
        effective.append(QPointF(p.ms, p.effective));
        low = std::min({low, p.speed, p.effective});
        high = std::max({high, p.speed, p.effective});
    }
    // replace() takes the points in one step; appending one by one redraws each time.
    speedSeries->replace(speed);
    effectiveSeries->replace(effective);
    // Markers closer than a few pixels only thicken the line, and cost the most to paint.
    const bool markers = data.everyResult && data.results <= maximumMarkers;
    speedSeries->setPointsVisible(markers);
    effectiveSeries->setPointsVisible(markers);

    if (data.trend) {
        trendSeries->replace({QPointF(data.firstMs, data.trend->at(data.firstMs)),
                              QPointF(data.lastMs, data.trend->at(data.lastMs))});
    } else {
        trendSeries->clear();
    }
    for (QLegendMarker* marker : chart_->legend()->markers(trendSeries))
        marker->setVisible(bool(data.trend));

    qint64 from = QDateTime::currentMSecsSinceEpoch() - dayMs;
    qint64 to = from + dayMs;
    if (data.results > 0) {
        from = qint64(data.firstMs);
        to = qint64(data.lastMs);
    }
    // Dates, and the time of day only where the results lie within a day: then the axis may
    // still cross midnight.
    timeAxis_->setFormat(to - from < dayMs ? QStringLiteral("yyyy-MM-dd HH:mm")
                                           : QStringLiteral("yyyy-MM-dd"));
    if (data.results > 0) {
        // Room for the markers at both ends; exercises typed a minute apart stay apart.
        const qint64 margin = std::max<qint64>((to - from) / 40, 30'000);
        from -= margin;
        to += margin;
    }
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
    fitTimeTicks();
    speedAxis_->setRange(low, std::max(high, 10.0) * 1.1);
    speedAxis_->applyNiceNumbers();
}

// As many dates as fit side by side: a wide window shows more, a narrow one never overlaps them.
// Ticks are no closer than the labels tell apart, a day or a minute, so no label repeats.
void HistoryWindow::fitTimeTicks() {
    const QFontMetrics metrics(timeAxis_->labelsFont());
    const int label =
        metrics.horizontalAdvance(
            QDateTime(QDate(2000, 12, 28), QTime(20, 58)).toString(timeAxis_->format())) +
        metrics.averageCharWidth() * 4;
    const qint64 step = timeAxis_->format().contains(u'H') ? minuteMs : dayMs;
    const qint64 span = timeAxis_->max().toMSecsSinceEpoch() - timeAxis_->min().toMSecsSinceEpoch();
    const qint64 distinct = span / step + 1;
    const int fit = int(chart_->plotArea().width()) / label + 1;
    timeAxis_->setTickCount(int(std::clamp<qint64>(std::min<qint64>(fit, distinct), 2, 12)));
}

void HistoryWindow::exportTo(const std::filesystem::path& file) const {
    const std::vector<std::int64_t>& ids = model_->ids();
    std::size_t next = 0;
    writeResultsCsv(
        [&]() {
            // A batch whose results were all deleted meanwhile must not end the file.
            while (next < ids.size()) {
                const std::size_t count = std::min(exportRows, ids.size() - next);
                std::vector<ResultRow> rows = reader_->rows(std::span(ids).subspan(next, count));
                next += count;
                if (!rows.empty())
                    return rows;
            }
            return std::vector<ResultRow>();
        },
        file);
}

void HistoryWindow::exportClick() {
    SaveDialogOptions options;
    options.caption = QStringLiteral("Eksportuj CSV");
    options.initialDir = QDir::homePath();
    options.fileName = QStringLiteral("historia.csv");
    options.filters = {QStringLiteral("CSV (*.csv)")};
    options.defaultSuffix = QStringLiteral("csv");
    if (const auto file = saveFileDialog(this, options))
        exportTo(*file);
}
