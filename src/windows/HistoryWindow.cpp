#include "windows/HistoryWindow.h"

#include "platform/Guard.h"
#include "platform/OpenDialog.h"
#include "progress/ResultColumns.h"
#include "progress/ResultsCsv.h"
#include "progress/Trend.h"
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
#include <set>

namespace {
const QColor speedColour(38, 94, 184);
const QColor effectiveColour(214, 96, 20);

constexpr int minimumKindWidth = 100;
constexpr std::size_t maximumMarkers = 250;
constexpr qint64 hourMs = 3'600'000;
constexpr qint64 dayMs = 24 * hourMs;

QLineSeries* newSeries(const QString& name, const QColor& colour, Qt::PenStyle style) {
    auto* series = new QLineSeries();
    series->setName(name);
    QPen pen(colour, 2, style);
    pen.setCapStyle(Qt::RoundCap);
    series->setPen(pen);
    return series;
}

// Kinds as the filter lists them, after "Wszystkie".
QStringList distinctKinds(const std::vector<ResultRow>& rows) {
    std::set<QString> unique;
    for (const ResultRow& row : rows)
        unique.insert(row.kind);
    QStringList kinds(unique.begin(), unique.end());
    const QCollator collator = polishCollator();
    std::stable_sort(kinds.begin(), kinds.end(),
                     [&collator](const QString& a, const QString& b) { return collator(a, b); });
    return kinds;
}
} // namespace

HistoryWindow::HistoryWindow(std::vector<ResultRow> rows, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Historia wyników"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(840, 600);

    auto* filterLabel = new QLabel(QStringLiteral("Ćwiczenie:"));
    kindFilter = new QComboBox();
    kindFilter->setObjectName(QStringLiteral("kindFilter"));
    // Long file names must not widen the window.
    kindFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kindFilter->setMinimumContentsLength(32);
    kindFilter->addItem(QStringLiteral("Wszystkie"));
    kindFilter->addItems(distinctKinds(rows));
    filterLabel->setBuddy(kindFilter);
    auto* filterRow = new QHBoxLayout();
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(kindFilter);
    filterRow->addStretch();

    chart_ = new QChart();
    speedSeries = newSeries(QStringLiteral("Prędkość"), speedColour, Qt::SolidLine);
    effectiveSeries =
        newSeries(QStringLiteral("Faktyczna prędkość"), effectiveColour, Qt::SolidLine);
    trendSeries = newSeries(QStringLiteral("Trend faktycznej prędkości"),
                            effectiveColour.darker(130), Qt::DashLine);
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

    model_ = new ResultsTableModel(this);
    sorted_ = new ResultsSortModel(this);
    model_->setRows(std::move(rows));
    sorted_->setSourceModel(model_);
    table = new QTableView();
    table->setObjectName(QStringLiteral("table"));
    table->setModel(sorted_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    table->setSortingEnabled(true);
    table->sortByColumn(int(ResultColumn::Date), Qt::DescendingOrder);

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

    kindChange();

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
    for (int c = 0; c < resultColumnCount; ++c) {
        if (c == int(ResultColumn::Kind))
            continue;
        int title = 0;
        for (const QString& line : resultsTableTitle(ResultColumn(c)).split(u'\n'))
            title = std::max(title, metrics.horizontalAdvance(line));
        header->resizeSection(c, std::max(view->sizeHintForColumn(c), title + arrowRoom));
    }
    fitKindColumn();
}

// The kind takes the width the figures leave, but no less than a readable minimum: a narrow
// window scrolls instead.
void HistoryWindow::fitKindColumn() {
    QHeaderView* header = table->horizontalHeader();
    int figures = 0;
    for (int c = 0; c < resultColumnCount; ++c)
        if (c != int(ResultColumn::Kind))
            figures += header->sectionSize(c);
    header->resizeSection(int(ResultColumn::Kind),
                          std::max(minimumKindWidth, table->viewport()->width() - figures));
}

void HistoryWindow::kindChange() {
    sorted_->setKind(kindFilter->currentIndex() > 0 ? kindFilter->currentText() : QString());
    fillChart();
}

void HistoryWindow::fillChart() {
    const std::vector<ResultRow>& rows = model_->rows();
    const std::vector<qint64>& times = model_->times();
    std::vector<std::size_t> byTime;
    byTime.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].finishedAt.isValid() && sorted_->accepts(rows[r]))
            byTime.push_back(r);
    std::stable_sort(byTime.begin(), byTime.end(),
                     [&times](std::size_t a, std::size_t b) { return times[a] < times[b]; });

    QList<QPointF> speed, effective;
    std::vector<std::pair<double, double>> effectivePoints;
    speed.reserve(qsizetype(byTime.size()));
    effective.reserve(qsizetype(byTime.size()));
    effectivePoints.reserve(byTime.size());
    int low = 0, high = 0;
    for (const std::size_t r : byTime) {
        const ResultRow& row = rows[r];
        const double x = double(times[r]);
        speed.append(QPointF(x, row.speed));
        effective.append(QPointF(x, row.effective));
        effectivePoints.emplace_back(x, row.effective);
        low = std::min({low, row.speed, row.effective});
        high = std::max({high, row.speed, row.effective});
    }
    // replace() takes the points in one step; appending one by one redraws each time.
    speedSeries->replace(speed);
    effectiveSeries->replace(effective);
    // Markers closer than a few pixels only thicken the line, and cost the most to paint.
    const bool markers = byTime.size() <= maximumMarkers;
    speedSeries->setPointsVisible(markers);
    effectiveSeries->setPointsVisible(markers);

    const auto trend = leastSquaresTrend(effectivePoints);
    if (trend) {
        const double first = effectivePoints.front().first;
        const double last = effectivePoints.back().first;
        trendSeries->replace({QPointF(first, trend->at(first)), QPointF(last, trend->at(last))});
    } else {
        trendSeries->clear();
    }
    for (QLegendMarker* marker : chart_->legend()->markers(trendSeries))
        marker->setVisible(bool(trend));

    qint64 from = QDateTime::currentMSecsSinceEpoch() - dayMs;
    qint64 to = from + dayMs;
    if (!byTime.empty()) {
        from = times[byTime.front()];
        to = times[byTime.back()];
        // Room for the markers at both ends; exercises typed a minute apart stay apart.
        const qint64 margin = std::max<qint64>((to - from) / 40, 30'000);
        from -= margin;
        to += margin;
    }
    timeAxis_->setFormat(to - from >= 2 * dayMs ? QStringLiteral("yyyy-MM-dd")
                         : to - from >= hourMs  ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                : QStringLiteral("HH:mm:ss"));
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
    fitTimeTicks();
    speedAxis_->setRange(low, std::max(high, 10) * 1.1);
    speedAxis_->applyNiceNumbers();
}

// As many dates as fit side by side: a wide window shows more, a narrow one never overlaps them.
void HistoryWindow::fitTimeTicks() {
    const QFontMetrics metrics(timeAxis_->labelsFont());
    const int label =
        metrics.horizontalAdvance(
            QDateTime(QDate(2000, 12, 28), QTime(20, 58)).toString(timeAxis_->format())) +
        metrics.averageCharWidth() * 4;
    timeAxis_->setTickCount(std::clamp(int(chart_->plotArea().width()) / label + 1, 2, 12));
}

std::vector<ResultRow> HistoryWindow::shownRows() const {
    std::vector<ResultRow> shown;
    shown.reserve(std::size_t(sorted_->rowCount()));
    for (int r = 0; r < sorted_->rowCount(); ++r)
        shown.push_back(
            model_->rows()[std::size_t(sorted_->mapToSource(sorted_->index(r, 0)).row())]);
    return shown;
}

void HistoryWindow::exportTo(const std::filesystem::path& file) const {
    writeResultsCsv(shownRows(), file);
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
