/*
 * Checks the main window's menu bar against a table of every item, then how its radio groups, its
 * key handling and its focus policy behave. The walk function flattens the menu tree depth-first
 * into pairs of action and parent name. Because of that, the table must follow the same pre-order:
 * a submenu's own row comes first, then all of its items, before the next sibling. Each test
 * creates its window through the fixture. The exception is the key test, which builds a subclass
 * that logs every key reaching its key handler.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <algorithm>
#include <vector>

namespace {

// One expected entry. The parent is the object name of the holder: the menu bar, or the action
// that opens a submenu. The groupIndex is compared with the action's dynamic "groupIndex"
// property, which reads as 0 when the action has no such property.
struct MenuRow {
    const char* name;
    const char* parent;
    const char* caption; // nullptr: separator
    bool checkable;
    bool checked;
    // An empty string matches the QString() compared for an action with no group, since a null and
    // an empty QString compare equal.
    const char* radioGroup; // "" when none
    int groupIndex;
    // Written in QKeySequence::PortableText form, such as "Ctrl+R", so the comparison does not
    // depend on the locale; empty when there is no shortcut.
    const char* shortcut;
};

// Every item in menu order.
const MenuRow menuRows[] = {
    {"beginnerMenu", "mainMenu", "&Początkujący", false, false, "", 0, ""},
    {"lesson1Action", "beginnerMenu", "Lekcja &1: dferjkui", false, false, "", 0, ""},
    {"lesson2Action", "beginnerMenu", "Lekcja &2: cvmn", false, false, "", 0, ""},
    {"lesson3Action", "beginnerMenu", "Lekcja &3: asl;", false, false, "", 0, ""},
    {"lesson4Action", "beginnerMenu", "Lekcja &4: tygh", false, false, "", 0, ""},
    {"lesson5Action", "beginnerMenu", "Lekcja &5: qwop", false, false, "", 0, ""},
    {"lesson6Action", "beginnerMenu", "Lekcja &6: b,.", false, false, "", 0, ""},
    {"lesson7Action", "beginnerMenu", "Lekcja &7: zx", false, false, "", 0, ""},
    {"lesson8Action", "beginnerMenu", "Lekcja &8: klawisze SHIFT - duże litery", false, false, "",
     0, ""},
    {"lesson9Action", "beginnerMenu", "Lekcja &9: ąęśżźćńłó", false, false, "", 0, ""},
    {"drillsMenu", "mainMenu", "&Wprawki", false, false, "", 0, ""},
    {"topRowAction", "drillsMenu", "&Górny rząd", false, false, "", 0, ""},
    {"middleRowAction", "drillsMenu", "Śr&odkowy rząd", false, false, "", 0, ""},
    {"bottomRowAction", "drillsMenu", "&Dolny rząd", false, false, "", 0, ""},
    {"allRowsAction", "drillsMenu", "W&szystkie trzy rzędy", false, false, "", 0, ""},
    {"drillsSeparator1", "drillsMenu", nullptr, false, false, "", 0, ""},
    {"indexFingersAction", "drillsMenu", "Palce wskazujące - Litery: &rtfgvbnhjyum", false, false,
     "", 0, ""},
    {"middleFingersAction", "drillsMenu", "Palce środkowe - Litery: &edcik,", false, false, "", 0,
     ""},
    {"ringFingersAction", "drillsMenu", "Palce serdeczne - Litery: ws&xol.", false, false, "", 0,
     ""},
    {"littleFingersAction", "drillsMenu", "Małe &palce - Litery: qazp;", false, false, "", 0, ""},
    {"drillsSeparator2", "drillsMenu", nullptr, false, false, "", 0, ""},
    {"selectedCharactersAction", "drillsMenu", "&Wybrane litery", false, false, "", 0, ""},
    {"advancedMenu", "mainMenu", "&Zaawansowany", false, false, "", 0, ""},
    {"digitsAction", "advancedMenu", "&Cyfry", false, false, "", 0, ""},
    {"specialCharactersAction", "advancedMenu", "&Znaki specialne", false, false, "", 0, ""},
    {"digitsAndSpecialAction", "advancedMenu", "C&yfry i znaki speciajne", false, false, "", 0, ""},
    {"advancedSeparator1", "advancedMenu", nullptr, false, false, "", 0, ""},
    {"polishWordsAction", "advancedMenu", "&Losowe słowa - j.polski", false, false, "", 0, ""},
    {"englishWordsAction", "advancedMenu", "L&osowe słowa - j.angielski", false, false, "", 0, ""},
    {"advancedSeparator2", "advancedMenu", nullptr, false, false, "", 0, ""},
    {"sampleTextAction", "advancedMenu", "&Texty", false, false, "", 0, ""},
    {"anyFileAction", "advancedMenu", "&Dowolny plik", false, false, "", 0, ""},
    {"courseMenu", "mainMenu", "&Kurs", false, false, "", 0, ""},
    {"nextLessonAction", "courseMenu", "&Następna lekcja", false, false, "", 0, ""},
    {"courseProgressAction", "courseMenu", "&Postęp kursu", false, false, "", 0, ""},
    {"courseTargetsAction", "courseMenu", "&Cel…", false, false, "", 0, ""},
    {"courseKeysAction", "courseMenu", "&Klawisze…", false, false, "", 0, ""},
    {"learnersAction", "courseMenu", "&Uczeń…", false, false, "", 0, ""},
    {"optionsMenu", "mainMenu", "&Opcje", false, false, "", 0, ""},
    {"showKeyboardAction", "optionsMenu", "&Wyświetlaj klawiaturę", true, true, "", 0, ""},
    {"showStatisticsAction", "optionsMenu", "P&okaż informacje o postępie", true, true, "", 1, ""},
    {"optionsSeparator1", "optionsMenu", nullptr, false, false, "", 1, ""},
    {"englishDictionaryAction", "optionsMenu", "&Używaj angielskiego słownika", true, false,
     "dictionaryGroup", 1, ""},
    {"polishDictionaryAction", "optionsMenu", "Uż&ywaj polskiego słownika", true, true,
     "dictionaryGroup", 1, ""},
    {"optionsSeparator2", "optionsMenu", nullptr, false, false, "", 1, ""},
    {"autoStopAction", "optionsMenu", "&Pozwól na \"automatyczny stop\"", true, true, "", 1, ""},
    {"autoStopDelayMenu", "optionsMenu", "&Zmień opóźnienie \"automatycznego stopu\"", false, false,
     "", 1, ""},
    {"delay2sAction", "autoStopDelayMenu", "2 sec", true, false, "delayGroup", 1, ""},
    {"delay3sAction", "autoStopDelayMenu", "3 sec", true, true, "delayGroup", 1, ""},
    {"delay5sAction", "autoStopDelayMenu", "5 sec", true, false, "delayGroup", 1, ""},
    {"delay8sAction", "autoStopDelayMenu", "8 sec", true, false, "delayGroup", 1, ""},
    {"delay12sAction", "autoStopDelayMenu", "12 sec", true, false, "delayGroup", 1, ""},
    {"optionsSeparator3", "optionsMenu", nullptr, false, false, "", 1, ""},
    {"speedChartsAction", "optionsMenu", "Po&każ prędkości na wykresach", true, true, "", 1, ""},
    {"learnerAidsSeparator", "optionsMenu", nullptr, false, false, "", 1, ""},
    {"errorStopsCursorAction", "optionsMenu", "Błąd &zatrzymuje kursor", true, false, "", 1, ""},
    {"distinctErrorsAction", "optionsMenu", "&Wyraźne błędy", true, false, "", 1, ""},
    {"fingersOnKeyboardAction", "optionsMenu", "&Palce na klawiaturze", true, false, "", 1, ""},
    {"optionsSeparator4", "optionsMenu", nullptr, false, false, "", 1, ""},
    {"recordProgressAction", "optionsMenu", "Z&apisuj postępy", true, false, "", 1, ""},
    {"deleteProgressAction", "optionsMenu", "U&suń zapisane postępy…", false, false, "", 1, ""},
    {"classServerAction", "optionsMenu", "&Serwer klasy…", false, false, "", 1, ""},
    {"lessonMenu", "mainMenu", "&Lekcja", false, false, "", 0, ""},
    {"restartAction", "lessonMenu", "&Powtórz/Restartuj", false, false, "", 0, "Ctrl+R"},
    {"progressMenu", "mainMenu", "Po&stępy", false, false, "", 0, ""},
    {"historyAction", "progressMenu", "&Historia wyników", false, false, "", 0, ""},
    {"heatMapAction", "progressMenu", "&Mapa błędów", false, false, "", 0, ""},
    {"weakKeysAction", "progressMenu", "&Słabe klawisze", false, false, "", 0, ""},
    {"classAction", "progressMenu", "&Klasa…", false, false, "", 0, ""},
    {"infoMenu", "mainMenu", "&Informacje", false, false, "", 0, ""},
    {"instructionsAction", "infoMenu", "&Instrukcja", false, false, "", 0, ""},
    {"keyboardMapAction", "infoMenu", "&Mapa klawiatury", false, false, "", 0, ""},
    {"infoSeparator", "infoMenu", nullptr, false, false, "", 0, ""},
    {"aboutAction", "infoMenu", "&O programie...", false, false, "", 0, ""},
};

// The parent is kept as a name so it can be compared directly with the table's strings.
struct Walked {
    QAction* action;
    QString parent;
};

// Pre-order walk: each action, separators included, is pushed before any items of its submenu. For
// example, beginnerMenu lands just before lesson1Action, and lesson9Action just before drillsMenu.
void walk(const QList<QAction*>& actions, const QString& parent, std::vector<Walked>& out) {
    for (QAction* a : actions) {
        out.push_back({a, parent});
        // For a submenu, its items are walked with the submenu action's object name as their
        // parent. This is why the delay items name "autoStopDelayMenu" as their parent.
        if (QMenu* sub = QMenu::menuInAction(a))
            walk(sub->actions(), a->objectName(), out);
    }
}

class MainMenu : public MainWindowFixture {};

// The top-level entries take the menu bar's object name as their parent, which the table expects
// to be "mainMenu".
TEST_F(MainMenu, HasEveryItemInOrderWithItsCaptionMarkGroupAndShortcut) {
    MainWindow& f = createForm();
    std::vector<Walked> items;
    walk(f.menuBar()->actions(), f.menuBar()->objectName(), items);
    // The counts must match first, since the loop indexes menuRows by the walked position and an
    // ASSERT stops before that could go out of range.
    ASSERT_EQ(items.size(), std::size(menuRows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuRow& row = menuRows[i];
        QAction* a = items[i].action;
        // Tags every failure in this iteration with the row's name, so a mismatch points at the
        // item rather than at an index.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(a->objectName(), QString::fromLatin1(row.name));
        EXPECT_EQ(items[i].parent, QString::fromLatin1(row.parent));
        // Separator rows carry a null caption, so their text is never compared.
        EXPECT_EQ(a->isSeparator(), row.caption == nullptr);
        if (row.caption) {
            EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(a->isCheckable(), row.checkable);
        // The initial marks matter: for example, the Polish dictionary and the 3-second delay
        // start checked, while the English dictionary does not.
        EXPECT_EQ(a->isChecked(), row.checked);
        const QActionGroup* group = a->actionGroup();
        // An action outside a group yields an empty name here, which must match the table's "".
        EXPECT_EQ(group ? group->objectName() : QString(), QString::fromLatin1(row.radioGroup));
        if (group) {
            EXPECT_TRUE(group->isExclusive());
        }
        EXPECT_EQ(a->property("groupIndex").toInt(), row.groupIndex);
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(row.shortcut));
        // Found by its name, as handlers are wired.
        EXPECT_EQ(f.findChild<QAction*>(QString::fromLatin1(row.name)), a);
    }
    // With the application-wide context, Ctrl+R is matched whenever any window of the application
    // is active, not only while this one has focus.
    EXPECT_EQ(f.restartAction->shortcutContext(), Qt::ApplicationShortcut);
}

// Choosing a radio item clears the others of its group and only those.
TEST_F(MainMenu, RadioItemsExcludeOneAnotherWithinTheirGroup) {
    MainWindow& f = createForm();
    const std::vector<QAction*> dictionaries{f.englishDictionaryAction, f.polishDictionaryAction};
    const std::vector<QAction*> delays{f.delay2sAction, f.delay3sAction, f.delay5sAction,
                                       f.delay8sAction, f.delay12sAction};
    // Checks that exactly one item of the group is checked, namely the chosen one.
    auto expectOnly = [](const std::vector<QAction*>& group, QAction* chosen) {
        for (QAction* a : group)
            EXPECT_EQ(a->isChecked(), a == chosen) << a->objectName().toStdString();
    };
    // The English item is chosen twice at the end, to show that triggering an item that is already
    // checked leaves it checked rather than leaving the group empty. Throughout this loop the
    // delays must stay at their initial 3 seconds.
    for (QAction* chosen : {f.englishDictionaryAction, f.polishDictionaryAction,
                            f.englishDictionaryAction, f.englishDictionaryAction}) {
        chosen->trigger();
        expectOnly(dictionaries, chosen);
        expectOnly(delays, f.delay3sAction);
    }
    // Runs after the dictionary loop, which ended on English, so the dictionaries are expected to
    // stay on English while the delays change. The last two triggers repeat the already-checked
    // 3-second item.
    for (QAction* chosen : {f.delay12sAction, f.delay2sAction, f.delay5sAction, f.delay8sAction,
                            f.delay3sAction, f.delay3sAction}) {
        chosen->trigger();
        expectOnly(delays, chosen);
        expectOnly(dictionaries, f.englishDictionaryAction);
    }
    // Check marks outside the groups are left alone.
    EXPECT_TRUE(f.autoStopAction->isChecked());
    EXPECT_TRUE(f.speedChartsAction->isChecked());
}

// A form that records the keys that reach its key handler.
class KeyRecordingForm : public MainWindow {
public:
    // Key code and text of each event, in order of arrival.
    std::vector<std::pair<int, QString>> keys;

protected:
    // Records each key without passing it to MainWindow's handler, so the test sees exactly what
    // arrives and nothing else reacts to it.
    void keyPressEvent(QKeyEvent* event) override {
        keys.emplace_back(event->key(), event->text());
    }
};

// The window is shown and the test waits until it is active before sending any keys, so Ctrl+R
// goes to an active window where its shortcut can be matched.
TEST_F(MainMenu, KeysReachTheWindowAndCtrlRRestarts) {
    KeyRecordingForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Counts the emissions of triggered, so the test can tell that Ctrl+R reached the menu item.
    QSignalSpy restarts(f.restartAction, &QAction::triggered);

    QTest::keyClick(&f, Qt::Key_Tab);
    QTest::keyClick(&f, Qt::Key_A);
    QTest::keyClick(&f, Qt::Key_Backspace);
    QTest::keyClick(&f, Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, &f, Qt::Key(0x104), QString(u'ą'), Qt::NoModifier);
    QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier);

    // The texts for Tab, Backspace and Return are the control characters that QTest attaches to
    // those keys.
    const std::vector<std::pair<int, QString>> expected{{Qt::Key_Tab, "\t"},
                                                        {Qt::Key_A, "a"},
                                                        {Qt::Key_Backspace, "\b"},
                                                        {Qt::Key_Return, "\r"},
                                                        {0x104, QString(u'ą')}};
    // There may be more entries than expected, since Ctrl+R can add Control events, so only the
    // leading entries are compared.
    ASSERT_GE(f.keys.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.keys.begin()));
    // Ctrl+R goes to its menu item; only the Ctrl key itself, without text, comes through.
    for (std::size_t i = expected.size(); i < f.keys.size(); ++i) {
        EXPECT_EQ(f.keys[i].first, Qt::Key_Control);
        EXPECT_TRUE(f.keys[i].second.isEmpty());
    }
    EXPECT_EQ(restarts.count(), 1);
    // No child took the focus on the way.
    EXPECT_TRUE(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == &f);
}

// Every descendant that is not a window of its own must refuse focus. Without that, a child could
// take the focus and typed keys would miss the window's handler. The failure message names the
// class and object of any offending widget.
TEST_F(MainMenu, NoChildWidgetTakesTheFocus) {
    MainWindow& f = createForm();
    for (QWidget* w : f.findChildren<QWidget*>())
        if (!w->isWindow()) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus)
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
}

} // namespace
