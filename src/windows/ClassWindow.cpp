/*
 * Builds the teacher's class window. The targets and this week's overview are read from the
 * ClassSource first; then the period choice, name filter, sortable table and target controls are
 * laid out. The model's rows are kept in the same order as learners_, and the table sees them
 * through a sort-filter proxy, so a row number from the view is mapped back to the model before
 * learners_ is indexed. Every slot runs inside guard. A period or target change the source rejects
 * puts the controls back as they were and rethrows.
 */
#include "windows/ClassWindow.h"

#include "classroom/TargetMark.h"
#include "platform/Guard.h"
#include "platform/OpenDialog.h"
#include "progress/ResultsCsv.h"
#include "windows/ClassLearnerDialog.h"
#include "windows/ClassTable.h"
#include "windows/HeatMapWindow.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// What the server gives a class the teacher has not set targets for yet.
constexpr ClassTargets unsetTargets{175, 95};
// The lowest accuracy target the spin box accepts; the highest is 100.
constexpr double leastTargetAccuracy = 50;

struct PeriodChoice {
    ClassPeriod period;
    const char* caption;
};
// Gives both the combo box's items, in this order, and the captions periodName looks up. A period
// missing here would get an empty name.
constexpr PeriodChoice periodChoices[] = {
    {ClassPeriod::ThisWeek, "Ten tydzień"},
    {ClassPeriod::ThisMonth, "Ten miesiąc"},
    {ClassPeriod::Everything, "Wszystko"},
};

QPushButton* button(const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Not auto-default, so focusing one of these buttons does not make Enter press it; Enter stays
    // with the default Zamknij.
    b->setAutoDefault(false);
    return b;
}
} // namespace

ClassWindow::ClassWindow(keyb keyboard, const QString& className, ClassSource source,
                         QWidget* parent)
    : QDialog(parent), keyboard_(std::move(keyboard)), className_(className),
      source_(std::move(source)) {
    setObjectName(QStringLiteral("ClassWindow"));
    setWindowTitle(QStringLiteral("Klasa"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(980, 560);

    // Read before any control is made: a class that cannot be read leaves nothing behind.
    targets_ = source_.targets();
    std::vector<LearnerOverview> learners = source_.overview(period_);

    auto* classLabel = new QLabel(QStringLiteral("Klasa: ") + oneLineName(className_));
    // Plain text, so a class name is never read as markup.
    classLabel->setTextFormat(Qt::PlainText);
    auto* periodLabel = new QLabel(QStringLiteral("&Okres:"));
    periodChoice = new QComboBox;
    periodChoice->setObjectName(QStringLiteral("periodChoice"));
    for (const PeriodChoice& c : periodChoices)
        periodChoice->addItem(QString::fromUtf8(c.caption), int(c.period));
    periodLabel->setBuddy(periodChoice);
    auto* filterLabel = new QLabel(QStringLiteral("&Szukaj ucznia:"));
    nameFilter = new QLineEdit;
    nameFilter->setObjectName(QStringLiteral("nameFilter"));
    nameFilter->setClearButtonEnabled(true);
    filterLabel->setBuddy(nameFilter);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(classLabel);
    choiceRow->addSpacing(24);
    choiceRow->addWidget(periodLabel);
    choiceRow->addWidget(periodChoice);
    choiceRow->addSpacing(24);
    choiceRow->addWidget(filterLabel);
    choiceRow->addWidget(nameFilter, 1);

    model_ = new QStandardItemModel(0, classColumnCount, this);
    for (int c = 0; c < classColumnCount; ++c)
        model_->setHorizontalHeaderItem(c, new QStandardItem(classColumnTitle(ClassColumn(c))));
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(model_);
    // Sorting uses the classSortRole values, so times and figures compare as numbers. Texts
    // compare by the locale's rules.
    shown_->setSortRole(classSortRole);
    shown_->setSortLocaleAware(true);
    // The search is a case-insensitive fixed substring matched against the name column only.
    shown_->setFilterKeyColumn(int(ClassColumn::Name));
    shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);

    table = new QTableView;
    table->setObjectName(QStringLiteral("table"));
    table->setModel(shown_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A name shows on one line, whatever it holds.
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Each row has a fixed height of one text line plus 6 px, which together with the lack of word
    // wrap keeps every row on one line.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSortIndicator(int(ClassColumn::Name), Qt::AscendingOrder);
    // The indicator is set before sorting is turned on, so the table opens sorted by name,
    // ascending.
    table->setSortingEnabled(true);

    auto* targetsLabel = new QLabel(QStringLiteral("Cele klasy:"));
    targetCpm = new QSpinBox;
    targetCpm->setObjectName(QStringLiteral("targetCpm"));
    targetCpm->setRange(classLeastTargetCpm, classMostTargetCpm);
    targetCpm->setSuffix(QStringLiteral(" zn/min"));
    targetAccuracy = new QDoubleSpinBox;
    targetAccuracy->setObjectName(QStringLiteral("targetAccuracy"));
    targetAccuracy->setRange(leastTargetAccuracy, 100);
    targetAccuracy->setDecimals(1);
    targetAccuracy->setSuffix(QStringLiteral(" %"));
    saveTargetsButton = button(QStringLiteral("&Zapisz cele"), QStringLiteral("saveTargetsButton"));
    classMapButton = button(QStringLiteral("&Mapa klasy"), QStringLiteral("classMapButton"));
    exportButton = button(QStringLiteral("&Eksportuj CSV…"), QStringLiteral("exportButton"));
    closeButton = new QPushButton(QStringLiteral("Zamknij"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(targetsLabel);
    buttonRow->addWidget(targetCpm);
    buttonRow->addWidget(targetAccuracy);
    buttonRow->addWidget(saveTargetsButton);
    buttonRow->addStretch();
    buttonRow->addWidget(classMapButton);
    buttonRow->addWidget(exportButton);
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choiceRow);
    layout->addWidget(table, 1);
    layout->addLayout(buttonRow);

    // The spin boxes are filled before the rows. fill marks each row against targets_, not against
    // the spin boxes.
    showTargets();
    fill(std::move(learners));

    connect(periodChoice, &QComboBox::currentIndexChanged, this,
            [this] { guard([this] { periodChange(); }); });
    connect(nameFilter, &QLineEdit::textChanged, this,
            [this] { guard([this] { filterChange(); }); });
    connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Only the view's row number is kept; openLearner maps it through the proxy itself.
        guard([this, row = index.row()] { openLearner(row); });
    });
    connect(saveTargetsButton, &QPushButton::clicked, this,
            [this] { guard([this] { saveTargetsClick(); }); });
    connect(classMapButton, &QPushButton::clicked, this,
            [this] { guard([this] { openClassMap(); }); });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { guard([this] { exportClick(); }); });
    connect(closeButton, &QPushButton::clicked, this, [this] { guard([this] { reject(); }); });
}

ClassWindow::~ClassWindow() = default;

void ClassWindow::fill(std::vector<LearnerOverview> learners) {
    // The model is emptied and learners_ replaced together, so model row r is always learners_[r].
    // Sorting happens in the proxy, so the model keeps the order rows were appended in.
    model_->removeRows(0, model_->rowCount());
    learners_ = std::move(learners);
    for (const LearnerOverview& learner : learners_)
        model_->appendRow(classRowItems(learner, targetMark(learner, targets_)));
    // Columns are resized to the new contents on every refill.
    table->resizeColumnsToContents();
}

void ClassWindow::markRows() {
    for (int r = 0; r < model_->rowCount(); ++r) {
        // Gathers each row's existing items so markClassRow can restyle them in place, without
        // rebuilding cells or losing the sort and filter.
        QList<QStandardItem*> row;
        for (int c = 0; c < classColumnCount; ++c)
            row << model_->item(r, c);
        markClassRow(row, targetMark(learners_[std::size_t(r)], targets_));
    }
}

void ClassWindow::showTargets() {
    // Without saved targets the spin boxes show 175 cpm and 95 %, but targets_ itself stays empty
    // for targetMark until targets are saved.
    const ClassTargets shown = targets_.value_or(unsetTargets);
    targetCpm->setValue(shown.cpm);
    targetAccuracy->setValue(shown.accuracy);
}

QString ClassWindow::periodName() const {
    for (const PeriodChoice& c : periodChoices)
        if (c.period == period_)
            return QString::fromUtf8(c.caption);
    return {};
}

void ClassWindow::periodChange() {
    // The combo box's item data holds the ClassPeriod as an int.
    const auto wanted = ClassPeriod(periodChoice->currentData().toInt());
    // Choosing the period already shown does not read the class again.
    if (wanted == period_)
        return;
    std::vector<LearnerOverview> learners;
    try {
        // The overview is read into a local first, so a failure leaves period_, learners_ and the
        // model as they were.
        learners = source_.overview(wanted);
    } catch (...) {
        // The rows shown are still the old period's: the choice says so.
        const QSignalBlocker quiet(periodChoice);
        // The signal blocker stops this reset from firing currentIndexChanged and running
        // periodChange again.
        periodChoice->setCurrentIndex(periodChoice->findData(int(period_)));
        throw;
    }
    period_ = wanted;
    fill(std::move(learners));
}

void ClassWindow::filterChange() {
    shown_->setFilterFixedString(nameFilter->text());
}

void ClassWindow::saveTargetsClick() {
    // Both values come from the spin boxes, so they are already within the spin boxes' ranges.
    const ClassTargets wanted{targetCpm->value(), targetAccuracy->value()};
    try {
        source_.setTargets(wanted);
    } catch (...) {
        // On failure the spin boxes go back to targets_, or to the unset defaults, before the
        // error goes on.
        showTargets();
        throw;
    }
    // targets_ changes only after the source accepts the new targets. The rows are then remarked,
    // not rebuilt, so the sort, filter and selection stay.
    targets_ = wanted;
    markRows();
}

ClassLearnerDialog* ClassWindow::openLearner(int shownRow) {
    // shownRow counts rows in the sorted, filtered view. Column 0 is mapped to the model row that
    // indexes learners_. A row out of range maps to an invalid index, and nothing opens.
    const QModelIndex at = shown_->mapToSource(shown_->index(shownRow, 0));
    if (!at.isValid())
        return nullptr;
    const LearnerOverview& learner = learners_[std::size_t(at.row())];
    auto* dialog = new ClassLearnerDialog(
        keyboard_, oneLineName(learner.name), source_.learnerResults(learner.learnerUid),
        [keys = source_.keys, uid = learner.learnerUid, period = period_] {
            return keys(uid, period);
        },
        periodName(), this);
    // The dialog deletes itself when closed. As a child of the window, it also goes when the
    // window does.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

HeatMapWindow* ClassWindow::openClassMap() {
    auto* window = new HeatMapWindow(
        keyboard_, [keys = source_.keys, period = period_](int) { return keys(QString(), period); },
        this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Mapa klasy"));
    window->fixSpan(periodName());
    window->show();
    return window;
}

void ClassWindow::exportTo(const std::filesystem::path& file) const {
    QStringList titles;
    for (int c = 0; c < classColumnCount; ++c)
        titles << classColumnTitle(ClassColumn(c));
    std::vector<QStringList> rows;
    // Rows come from the proxy, so the CSV holds only the filtered rows, in the shown sort order.
    rows.reserve(std::size_t(shown_->rowCount()));
    for (int r = 0; r < shown_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < classColumnCount; ++c)
            cells << shown_->index(r, c).data().toString();
        rows.push_back(std::move(cells));
    }
    writeTableCsv(titles, rows, file);
}

void ClassWindow::exportClick() {
    SaveDialogOptions options;
    options.caption = QStringLiteral("Eksportuj CSV");
    options.initialDir = QDir::homePath();
    options.fileName = QStringLiteral("klasa.csv");
    options.filters = {QStringLiteral("CSV (*.csv)")};
    options.defaultSuffix = QStringLiteral("csv");
    // A cancelled dialog returns nothing, and nothing is written.
    if (const auto file = saveFileDialog(this, options))
        exportTo(*file);
}
