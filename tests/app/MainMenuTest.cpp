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

struct MenuRow {
    const char* name;
    const char* parent;
    const char* caption; // nullptr: separator
    bool checkable;
    bool checked;
    const char* radioGroup; // "" when none
    int groupIndex;
    const char* shortcut;
};

// Every item in menu order.
const MenuRow menuRows[] = {
    {"Beginner1", "MainMenu1", "&Początkujący", false, false, "", 0, ""},
    {"lesson11", "Beginner1", "Lekcja &1: dferjkui", false, false, "", 0, ""},
    {"Lesson21", "Beginner1", "Lekcja &2: cvmn", false, false, "", 0, ""},
    {"lesson3asl1", "Beginner1", "Lekcja &3: asl;", false, false, "", 0, ""},
    {"Lesson4tygh1", "Beginner1", "Lekcja &4: tygh", false, false, "", 0, ""},
    {"Lesson5qwop1", "Beginner1", "Lekcja &5: qwop", false, false, "", 0, ""},
    {"Lesson6bn1", "Beginner1", "Lekcja &6: b,.", false, false, "", 0, ""},
    {"Lesson7zx1", "Beginner1", "Lekcja &7: zx", false, false, "", 0, ""},
    {"Lesson8SHIFTKEYS1", "Beginner1", "Lekcja &8: klawisze SHIFT - duże litery", false, false, "",
     0, ""},
    {"Lesson91", "Beginner1", "Lekcja &9: ąęśżźćńłó", false, false, "", 0, ""},
    {"Drills1", "MainMenu1", "&Wprawki", false, false, "", 0, ""},
    {"Toprow1", "Drills1", "&Górny rząd", false, false, "", 0, ""},
    {"Middlerow1", "Drills1", "Śr&odkowy rząd", false, false, "", 0, ""},
    {"Bottomrow1", "Drills1", "&Dolny rząd", false, false, "", 0, ""},
    {"Wszystkietrzyrzdy1", "Drills1", "W&szystkie trzy rzędy", false, false, "", 0, ""},
    {"N4", "Drills1", nullptr, false, false, "", 0, ""},
    {"rtfgvbnmhjyu1", "Drills1", "Palce wskazujące - Litery: &rtfgvbnhjyum", false, false, "", 0,
     ""},
    {"Lettersedcikm1", "Drills1", "Palce środkowe - Litery: &edcik,", false, false, "", 0, ""},
    {"Letterswsxol1", "Drills1", "Palce serdeczne - Litery: ws&xol.", false, false, "", 0, ""},
    {"Lettersqazp1", "Drills1", "Małe &palce - Litery: qazp;", false, false, "", 0, ""},
    {"N5", "Drills1", nullptr, false, false, "", 0, ""},
    {"Selectedcharacters1", "Drills1", "&Wybrane litery", false, false, "", 0, ""},
    {"Advanced1", "MainMenu1", "&Zaawansowany", false, false, "", 0, ""},
    {"Digits1", "Advanced1", "&Cyfry", false, false, "", 0, ""},
    {"SpecialCharacters1", "Advanced1", "&Znaki specialne", false, false, "", 0, ""},
    {"Digitsandspecialcharacters1", "Advanced1", "C&yfry i znaki speciajne", false, false, "", 0,
     ""},
    {"N3", "Advanced1", nullptr, false, false, "", 0, ""},
    {"Everything1", "Advanced1", "&Losowe słowa - j.polski", false, false, "", 0, ""},
    {"Everytningenglish1", "Advanced1", "L&osowe słowa - j.angielski", false, false, "", 0, ""},
    {"N1", "Advanced1", nullptr, false, false, "", 0, ""},
    {"TextFromfile1", "Advanced1", "&Texty", false, false, "", 0, ""},
    {"AnyFile1", "Advanced1", "&Dowolny plik", false, false, "", 0, ""},
    {"Options1", "MainMenu1", "&Opcje", false, false, "", 0, ""},
    {"ViewKeyboard1", "Options1", "&Wyświetlaj klawiaturę", true, true, "", 0, ""},
    {"Showstatusinformations1", "Options1", "P&okaż informacje o postępie", true, true, "", 1, ""},
    {"N2", "Options1", nullptr, false, false, "", 1, ""},
    {"Useenglishdictionary1", "Options1", "&Używaj angielskiego słownika", true, false,
     "dictionaryGroup", 1, ""},
    {"Usepolishdictionary1", "Options1", "Uż&ywaj polskiego słownika", true, true,
     "dictionaryGroup", 1, ""},
    {"N7", "Options1", nullptr, false, false, "", 1, ""},
    {"AllowAutoStop1", "Options1", "&Pozwól na \"automatyczny stop\"", true, true, "", 1, ""},
    {"Changeautostopdelay1", "Options1", "&Zmień opóźnienie \"automatycznego stopu\"", false, false,
     "", 1, ""},
    {"N2sec1", "Changeautostopdelay1", "2 sec", true, false, "delayGroup", 1, ""},
    {"N3sec1", "Changeautostopdelay1", "3 sec", true, true, "delayGroup", 1, ""},
    {"N5sec1", "Changeautostopdelay1", "5 sec", true, false, "delayGroup", 1, ""},
    {"N8sec1", "Changeautostopdelay1", "8 sec", true, false, "delayGroup", 1, ""},
    {"N10sec1", "Changeautostopdelay1", "12 sec", true, false, "delayGroup", 1, ""},
    {"N6", "Options1", nullptr, false, false, "", 1, ""},
    {"Pokaprdkoredninawykresie1", "Options1", "Po&każ prędkości na wykresach", true, true, "", 1,
     ""},
    {"N9", "Options1", nullptr, false, false, "", 1, ""},
    {"Zapisujpostepy1", "Options1", "Z&apisuj postępy", true, false, "", 1, ""},
    {"Usunpostepy1", "Options1", "U&suń zapisane postępy…", false, false, "", 1, ""},
    {"Repeatlesson1", "MainMenu1", "&Lekcja", false, false, "", 0, ""},
    {"Restart1", "Repeatlesson1", "&Powtórz/Restartuj", false, false, "", 0, "Ctrl+R"},
    {"Progress1", "MainMenu1", "Po&stępy", false, false, "", 0, ""},
    {"Historiawynikow1", "Progress1", "&Historia wyników", false, false, "", 0, ""},
    {"Mapabledow1", "Progress1", "&Mapa błędów", false, false, "", 0, ""},
    {"Slabeklawisze1", "Progress1", "&Słabe klawisze", false, false, "", 0, ""},
    {"Info1", "MainMenu1", "&Informacje", false, false, "", 0, ""},
    {"Instrukcja1", "Info1", "&Instrukcja", false, false, "", 0, ""},
    {"Mapaklawiszy1", "Info1", "&Mapa klawiatury", false, false, "", 0, ""},
    {"N8", "Info1", nullptr, false, false, "", 0, ""},
    {"About1", "Info1", "&O programie...", false, false, "", 0, ""},
};

struct Walked {
    QAction* action;
    QString parent;
};

void walk(const QList<QAction*>& actions, const QString& parent, std::vector<Walked>& out) {
    for (QAction* a : actions) {
        out.push_back({a, parent});
        if (QMenu* sub = QMenu::menuInAction(a))
            walk(sub->actions(), a->objectName(), out);
    }
}

class MainMenu : public MainWindowFixture {};

TEST_F(MainMenu, HasEveryItemInOrderWithItsCaptionMarkGroupAndShortcut) {
    TForm1& f = createForm();
    std::vector<Walked> items;
    walk(f.menuBar()->actions(), f.menuBar()->objectName(), items);
    ASSERT_EQ(items.size(), std::size(menuRows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuRow& row = menuRows[i];
        QAction* a = items[i].action;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(a->objectName(), QString::fromLatin1(row.name));
        EXPECT_EQ(items[i].parent, QString::fromLatin1(row.parent));
        EXPECT_EQ(a->isSeparator(), row.caption == nullptr);
        if (row.caption) {
            EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
        }
        EXPECT_EQ(a->isCheckable(), row.checkable);
        EXPECT_EQ(a->isChecked(), row.checked);
        const QActionGroup* group = a->actionGroup();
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
    EXPECT_EQ(f.Restart1->shortcutContext(), Qt::ApplicationShortcut);
}

// Choosing a radio item clears the others of its group and only those.
TEST_F(MainMenu, RadioItemsExcludeOneAnotherWithinTheirGroup) {
    TForm1& f = createForm();
    const std::vector<QAction*> dictionaries{f.Useenglishdictionary1, f.Usepolishdictionary1};
    const std::vector<QAction*> delays{f.N2sec1, f.N3sec1, f.N5sec1, f.N8sec1, f.N10sec1};
    auto expectOnly = [](const std::vector<QAction*>& group, QAction* chosen) {
        for (QAction* a : group)
            EXPECT_EQ(a->isChecked(), a == chosen) << a->objectName().toStdString();
    };
    for (QAction* chosen : {f.Useenglishdictionary1, f.Usepolishdictionary1,
                            f.Useenglishdictionary1, f.Useenglishdictionary1}) {
        chosen->trigger();
        expectOnly(dictionaries, chosen);
        expectOnly(delays, f.N3sec1);
    }
    for (QAction* chosen : {f.N10sec1, f.N2sec1, f.N5sec1, f.N8sec1, f.N3sec1, f.N3sec1}) {
        chosen->trigger();
        expectOnly(delays, chosen);
        expectOnly(dictionaries, f.Useenglishdictionary1);
    }
    // Check marks outside the groups are left alone.
    EXPECT_TRUE(f.AllowAutoStop1->isChecked());
    EXPECT_TRUE(f.Pokaprdkoredninawykresie1->isChecked());
}

// A form that records the keys that reach its key handler.
class KeyRecordingForm : public TForm1 {
public:
    std::vector<std::pair<int, QString>> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        keys.emplace_back(event->key(), event->text());
    }
};

TEST_F(MainMenu, KeysReachTheWindowAndCtrlRRestarts) {
    KeyRecordingForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QSignalSpy restarts(f.Restart1, &QAction::triggered);

    QTest::keyClick(&f, Qt::Key_Tab);
    QTest::keyClick(&f, Qt::Key_A);
    QTest::keyClick(&f, Qt::Key_Backspace);
    QTest::keyClick(&f, Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, &f, Qt::Key(0x104), QString(u'ą'), Qt::NoModifier);
    QTest::keyClick(&f, Qt::Key_R, Qt::ControlModifier);

    const std::vector<std::pair<int, QString>> expected{{Qt::Key_Tab, "\t"},
                                                        {Qt::Key_A, "a"},
                                                        {Qt::Key_Backspace, "\b"},
                                                        {Qt::Key_Return, "\r"},
                                                        {0x104, QString(u'ą')}};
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

TEST_F(MainMenu, NoChildWidgetTakesTheFocus) {
    TForm1& f = createForm();
    for (QWidget* w : f.findChildren<QWidget*>())
        if (!w->isWindow()) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus)
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
}

} // namespace
