/*
 * A dialog lists the learners and lets the user choose, add, rename or remove one, doing each
 * through the LearnerActions callbacks it was given. Every button and the list's double-click run
 * their handler inside guard, so an error raised by a callback does not leave the slot. After each
 * change, refresh reads the list and the current learner again and rebuilds the list widget.
 * shown_ keeps that list in the widget's row order, which is how selected maps the current row
 * back to a learner. Choosing closes the dialog with accept, and Close rejects it.
 */
#include "windows/LearnersDialog.h"

#include "platform/Guard.h"
#include "platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString learnerCaption = QStringLiteral("Uczeń");
const QString namePrompt = QStringLiteral("Imię ucznia:");

// A name shown on one line whatever it holds.
QString oneLine(const QString& name) {
    // Newlines and carriage returns become spaces, so a name takes one list row and fits inside
    // the removal question; "Ala\nKot" shows as "Ala Kot", while refresh gives the raw name as the
    // tooltip.
    QString shown = name;
    shown.replace(u'\n', u' ').replace(u'\r', u' ');
    return shown;
}
} // namespace

LearnersDialog::LearnersDialog(LearnerActions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("LearnersDialog"));
    setWindowTitle(learnerCaption);
    learnerList = new QListWidget();
    learnerList->setObjectName(QStringLiteral("learnerList"));
    learnerList->setTextElideMode(Qt::ElideRight);
    chooseButton = new QPushButton(QStringLiteral("&Wybierz"));
    addButton = new QPushButton(QStringLiteral("&Dodaj…"));
    renameButton = new QPushButton(QStringLiteral("&Zmień imię…"));
    removeButton = new QPushButton(QStringLiteral("&Usuń…"));
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));

    auto* buttons = new QVBoxLayout();
    for (QPushButton* b : {chooseButton, addButton, renameButton, removeButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* row = new QHBoxLayout();
    row->addWidget(learnerList, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(close);
    resize(420, 300);

    connect(chooseButton, &QPushButton::clicked, this, [this] { guard([this] { onChoose(); }); });
    connect(learnerList, &QListWidget::itemDoubleClicked, this,
            [this] { guard([this] { onChoose(); }); });
    connect(addButton, &QPushButton::clicked, this, [this] { guard([this] { onAdd(); }); });
    connect(renameButton, &QPushButton::clicked, this, [this] { guard([this] { onRename(); }); });
    connect(removeButton, &QPushButton::clicked, this, [this] { guard([this] { onRemove(); }); });
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This runs last, after every button exists, because refresh enables or disables them.
    refresh();
}

void LearnersDialog::refresh() {
    // shown_ is replaced before the widget is rebuilt, so entry i of shown_ always matches row i
    // of learnerList.
    shown_ = actions_.list();
    const std::optional<std::int64_t> current = actions_.current();
    learnerList->clear();
    for (const LearnerEntry& l : shown_) {
        auto* item = new QListWidgetItem(oneLine(l.name), learnerList);
        item->setToolTip(l.name);
        // The current learner is made bold and becomes the current item, so Wybierz with no click
        // picks them. When current() is empty or matches no id, no row is made current here.
        if (current && *current == l.id) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            learnerList->setCurrentItem(item);
        }
    }
    // With no learners, choose, rename and remove are disabled, but add stays enabled so the first
    // learner can be created.
    const bool any = !shown_.empty();
    for (QPushButton* b : {chooseButton, renameButton, removeButton})
        b->setEnabled(any);
}

std::optional<LearnerEntry> LearnersDialog::selected() const {
    const int row = learnerList->currentRow();
    // A row of -1, meaning no current item, or a row past shown_ gives no learner, and the
    // handlers then do nothing.
    if (row < 0 || std::size_t(row) >= shown_.size())
        return std::nullopt;
    return shown_[std::size_t(row)];
}

void LearnersDialog::onChoose() {
    if (const auto l = selected()) {
        actions_.choose(l->id);
        // accept is reached only after choose returns; if choose throws, the dialog stays open.
        accept();
    }
}

void LearnersDialog::onAdd() {
    QString name;
    // A cancelled prompt changes nothing and skips the refresh.
    if (!inputQuery(QStringLiteral("Nowy uczeń"), namePrompt, name))
        return;
    actions_.add(name);
    refresh();
}

void LearnersDialog::onRename() {
    const auto l = selected();
    if (!l)
        return;
    // The prompt starts from the current name so it can be edited rather than retyped.
    QString name = l->name;
    if (!inputQuery(QStringLiteral("Zmień imię ucznia"), namePrompt, name))
        return;
    actions_.rename(l->id, name);
    refresh();
}

void LearnersDialog::onRemove() {
    const auto l = selected();
    if (!l)
        return;
    // The question shows the name on one line; declining keeps the learner and its data.
    if (!confirmBox(QStringLiteral("Usunąć ucznia „%1” razem z jego wynikami i kursem? Tego nie "
                                   "można cofnąć.")
                        .arg(oneLine(l->name)),
                    learnerCaption))
        return;
    actions_.remove(l->id);
    refresh();
}
