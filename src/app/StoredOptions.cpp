// The options the history file keeps while recording is on, one row each: its name in the file,
// how to read it off the window and how to set it again. An option whose item is in the options
// menu is saved whenever that item is chosen; adding one is one row of the table.
#include "app/MainWindow.h"
#include "platform/Guard.h"
#include "progress/ProgressFile.h"
#include "progress/ResultWriter.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <utility>
#include <vector>

namespace {
struct StoredOption {
    const char* name;
    std::function<QString(const MainWindow&)> get;
    // Left as it is when the value is not one it knows.
    std::function<void(MainWindow&, const QString&)> set;
};

using Item = QAction* MainWindow::*;

// A checkable item; set as the learner would, through the item's own handler.
StoredOption checkedItem(const char* name, Item item) {
    return {name,
            [item](const MainWindow& w) {
                return (w.*item)->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
            },
            [item](MainWindow& w, const QString& value) {
                if (value != QLatin1String("on") && value != QLatin1String("off"))
                    return;
                if ((w.*item)->isChecked() != (value == QLatin1String("on")))
                    (w.*item)->trigger();
            }};
}

// One value per item of a radio group.
StoredOption choice(const char* name, std::vector<std::pair<const char*, Item>> items) {
    return {name,
            [items](const MainWindow& w) {
                for (const auto& [value, item] : items)
                    if ((w.*item)->isChecked())
                        return QString::fromLatin1(value);
                return QString();
            },
            [items](MainWindow& w, const QString& stored) {
                for (const auto& [value, item] : items)
                    if (stored == QLatin1String(value) && !(w.*item)->isChecked())
                        (w.*item)->trigger();
            }};
}

const std::vector<StoredOption>& storedOptions() {
    static const std::vector<StoredOption> options = {
        choice("dictionary", {{"polish", &MainWindow::polishDictionaryAction},
                              {"english", &MainWindow::englishDictionaryAction}}),
        checkedItem("auto_stop", &MainWindow::autoStopAction),
        choice("auto_stop_delay_ms", {{"2000", &MainWindow::delay2sAction},
                                      {"3000", &MainWindow::delay3sAction},
                                      {"5000", &MainWindow::delay5sAction},
                                      {"8000", &MainWindow::delay8sAction},
                                      {"12000", &MainWindow::delay12sAction}}),
        checkedItem("keyboard_shown", &MainWindow::showKeyboardAction),
        checkedItem("statistics_shown", &MainWindow::showStatisticsAction),
        checkedItem("speed_charts", &MainWindow::speedChartsAction),
        checkedItem("error_stops_cursor", &MainWindow::errorStopsCursorAction),
        checkedItem("distinct_errors", &MainWindow::distinctErrorsAction),
        checkedItem("fingers_on_keyboard", &MainWindow::fingersOnKeyboardAction),
    };
    return options;
}

std::map<QString, QString> currentOptions(const MainWindow& w) {
    std::map<QString, QString> values;
    for (const StoredOption& o : storedOptions())
        values[QString::fromLatin1(o.name)] = o.get(w);
    return values;
}

void forEachItem(QMenu* menu, const std::function<void(QAction*)>& f) {
    for (QAction* a : menu->actions()) {
        if (a->menu())
            forEachItem(a->menu(), f);
        else if (!a->isSeparator())
            f(a);
    }
}
} // namespace

// Connected after the items' handlers, so that the option has changed when this runs. Turning
// recording on saves every option.
void MainWindow::connectStoredOptions() {
    forEachItem(optionsMenu, [this](QAction* item) {
        connect(item, &QAction::triggered, this, [this] { guard([this] { saveOptions(); }); });
    });
}

void MainWindow::saveOptions() {
    if (restoringOptions_ || !resultWriter_ || !recordProgressAction->isChecked())
        return;
    std::map<QString, QString> changed;
    for (const auto& [name, value] : currentOptions(*this)) {
        const auto saved = savedOptions_.find(name);
        if (saved == savedOptions_.end() || saved->second != value)
            changed[name] = value;
    }
    if (changed.empty())
        return;
    resultWriter_->setOptions(changed);
    for (const auto& [name, value] : changed)
        savedOptions_[name] = value;
}

// What the file holds is read here, on this thread: a short read. Unread or not, the options as
// they are now count as saved, so that only a later change is written.
void MainWindow::restoreOptions() {
    if (recordProgressAction->isChecked())
        if (const std::optional<std::map<QString, QString>> stored =
                readStoredOptions(progressFile)) {
            restoringOptions_ = true;
            for (const StoredOption& o : storedOptions())
                if (const auto value = stored->find(QString::fromLatin1(o.name));
                    value != stored->end())
                    o.set(*this, value->second);
            restoringOptions_ = false;
        }
    savedOptions_ = currentOptions(*this);
}
