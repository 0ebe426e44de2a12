/*
 * Shows the course's stages as a two-level checkable tree, each stage above its keys, set from a
 * given CourseKeyChoice; choice() reads the tree back into a new one. A key's three states mean
 * left out (unchecked), forced in (checked) or left to the course (partial). A stage's two states
 * only say whether the whole stage is skipped. Each key item keeps its byte, so the choice is
 * rebuilt from the bytes, not from the shown text.
 */
#include "windows/CourseKeysDialog.h"

#include "platform/Cp1250.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int byteRole = Qt::UserRole;

QString keyText(char c) {
    return c == ' ' ? QStringLiteral("Spacja") : fromCp1250(std::string(1, c));
}
} // namespace

CourseKeysDialog::CourseKeysDialog(std::vector<CourseKeyStage> stages,
                                   const CourseKeyChoice& choice, QWidget* parent)
    : QDialog(parent), stages_(std::move(stages)) {
    setObjectName(QStringLiteral("CourseKeysDialog"));
    setWindowTitle(QStringLiteral("Klawisze kursu"));
    auto* hint = new QLabel(QStringLiteral(
        "Zaznaczony klawisz dochodzi do kursu od razu, odznaczony zostaje pominięty, a "
        "częściowo zaznaczony przychodzi wtedy, gdy kurs uzna, że czas na niego. Odznaczony "
        "etap jest pomijany w całości."));
    hint->setWordWrap(true);
    keyTree = new QTreeWidget();
    keyTree->setObjectName(QStringLiteral("keyTree"));
    keyTree->setHeaderHidden(true);
    for (const CourseKeyStage& stage : stages_) {
        auto* top = new QTreeWidgetItem(keyTree, {stage.caption});
        top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool allOut = std::all_of(stage.keys.begin(), stage.keys.end(),
                                        [&](char c) { return choice.isLeftOut(c); });
        // A stage opens unchecked only when it has keys and every one of them is left out. An
        // empty stage stays checked, since all_of over no keys is true.
        top->setCheckState(0, allOut && !stage.keys.empty() ? Qt::Unchecked : Qt::Checked);
        for (char c : stage.keys) {
            auto* item = new QTreeWidgetItem(top, {keyText(c)});
            // Going through uint8_t keeps bytes above 127 as 0–255 instead of negative ints.
            item->setData(0, byteRole, int(std::uint8_t(c)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
            item->setCheckState(0, choice.isLeftOut(c)    ? Qt::Unchecked
                                   : choice.isForcedIn(c) ? Qt::Checked
                                                          : Qt::PartiallyChecked);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(keyTree, 1);
    layout->addWidget(buttons);
    resize(380, 480);
}

CourseKeyChoice CourseKeysDialog::choice() const {
    CourseKeyChoice chosen;
    for (int i = 0; i < keyTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = keyTree->topLevelItem(i);
        // An unchecked stage overrides its keys: each of them is left out, whatever its own state.
        const bool stageOut = top->checkState(0) == Qt::Unchecked;
        for (int k = 0; k < top->childCount(); ++k) {
            const QTreeWidgetItem* item = top->child(k);
            // The cast back to char returns the same byte that was stored.
            const char c = char(item->data(0, byteRole).toInt());
            if (stageOut || item->checkState(0) == Qt::Unchecked)
                chosen.leftOut += c;
            else if (item->checkState(0) == Qt::Checked)
                chosen.forcedIn += c;
        }
    }
    return chosen;
}
