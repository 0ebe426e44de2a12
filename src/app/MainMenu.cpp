// MainMenu1: the menu of the main window, its check marks, radio groups and the restart shortcut.
#include "app/TForm1.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {
QMenu* submenu(QWidget* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* topMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = submenu(bar, name, caption);
    bar->addMenu(menu);
    return menu;
}

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction* separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void tick(QAction* a, bool checked) {
    a->setCheckable(true);
    a->setChecked(checked);
}

QActionGroup* radioGroup(QObject* parent, const char* name, std::initializer_list<QAction*> items) {
    auto* group = new QActionGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* a : items) {
        a->setCheckable(true);
        group->addAction(a);
    }
    return group;
}
} // namespace

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    Beginner1 = topMenu(bar, "Beginner1", QStringLiteral("&Początkujący"));
    lesson11 = item(Beginner1, "lesson11", QStringLiteral("Lekcja &1: dferjkui"));
    Lesson21 = item(Beginner1, "Lesson21", QStringLiteral("Lekcja &2: cvmn"));
    lesson3asl1 = item(Beginner1, "lesson3asl1", QStringLiteral("Lekcja &3: asl;"));
    Lesson4tygh1 = item(Beginner1, "Lesson4tygh1", QStringLiteral("Lekcja &4: tygh"));
    Lesson5qwop1 = item(Beginner1, "Lesson5qwop1", QStringLiteral("Lekcja &5: qwop"));
    Lesson6bn1 = item(Beginner1, "Lesson6bn1", QStringLiteral("Lekcja &6: b,."));
    Lesson7zx1 = item(Beginner1, "Lesson7zx1", QStringLiteral("Lekcja &7: zx"));
    Lesson8SHIFTKEYS1 = item(Beginner1, "Lesson8SHIFTKEYS1",
                             QStringLiteral("Lekcja &8: klawisze SHIFT - duże litery"));
    Lesson91 = item(Beginner1, "Lesson91", QStringLiteral("Lekcja &9: ąęśżźćńłó"));

    Drills1 = topMenu(bar, "Drills1", QStringLiteral("&Wprawki"));
    Toprow1 = item(Drills1, "Toprow1", QStringLiteral("&Górny rząd"));
    Middlerow1 = item(Drills1, "Middlerow1", QStringLiteral("Śr&odkowy rząd"));
    Bottomrow1 = item(Drills1, "Bottomrow1", QStringLiteral("&Dolny rząd"));
    Wszystkietrzyrzdy1 =
        item(Drills1, "Wszystkietrzyrzdy1", QStringLiteral("W&szystkie trzy rzędy"));
    N4 = separator(Drills1, "N4");
    rtfgvbnmhjyu1 =
        item(Drills1, "rtfgvbnmhjyu1", QStringLiteral("Palce wskazujące - Litery: &rtfgvbnhjyum"));
    Lettersedcikm1 =
        item(Drills1, "Lettersedcikm1", QStringLiteral("Palce środkowe - Litery: &edcik,"));
    Letterswsxol1 =
        item(Drills1, "Letterswsxol1", QStringLiteral("Palce serdeczne - Litery: ws&xol."));
    Lettersqazp1 = item(Drills1, "Lettersqazp1", QStringLiteral("Małe &palce - Litery: qazp;"));
    N5 = separator(Drills1, "N5");
    Selectedcharacters1 = item(Drills1, "Selectedcharacters1", QStringLiteral("&Wybrane litery"));

    Advanced1 = topMenu(bar, "Advanced1", QStringLiteral("&Zaawansowany"));
    Digits1 = item(Advanced1, "Digits1", QStringLiteral("&Cyfry"));
    SpecialCharacters1 = item(Advanced1, "SpecialCharacters1", QStringLiteral("&Znaki specialne"));
    Digitsandspecialcharacters1 =
        item(Advanced1, "Digitsandspecialcharacters1", QStringLiteral("C&yfry i znaki speciajne"));
    N3 = separator(Advanced1, "N3");
    Everything1 = item(Advanced1, "Everything1", QStringLiteral("&Losowe słowa - j.polski"));
    Everytningenglish1 =
        item(Advanced1, "Everytningenglish1", QStringLiteral("L&osowe słowa - j.angielski"));
    N1 = separator(Advanced1, "N1");
    TextFromfile1 = item(Advanced1, "TextFromfile1", QStringLiteral("&Texty"));
    AnyFile1 = item(Advanced1, "AnyFile1", QStringLiteral("&Dowolny plik"));

    Options1 = topMenu(bar, "Options1", QStringLiteral("&Opcje"));
    ViewKeyboard1 = item(Options1, "ViewKeyboard1", QStringLiteral("&Wyświetlaj klawiaturę"));
    tick(ViewKeyboard1, true);
    Showstatusinformations1 =
        item(Options1, "Showstatusinformations1", QStringLiteral("P&okaż informacje o postępie"));
    tick(Showstatusinformations1, true);
    N2 = separator(Options1, "N2");
    Useenglishdictionary1 =
        item(Options1, "Useenglishdictionary1", QStringLiteral("&Używaj angielskiego słownika"));
    Usepolishdictionary1 =
        item(Options1, "Usepolishdictionary1", QStringLiteral("Uż&ywaj polskiego słownika"));
    dictionaryGroup =
        radioGroup(this, "dictionaryGroup", {Useenglishdictionary1, Usepolishdictionary1});
    Usepolishdictionary1->setChecked(true);
    N7 = separator(Options1, "N7");
    AllowAutoStop1 =
        item(Options1, "AllowAutoStop1", QStringLiteral("&Pozwól na \"automatyczny stop\""));
    tick(AllowAutoStop1, true);
    Changeautostopdelay1 = submenu(Options1, "Changeautostopdelay1",
                                   QStringLiteral("&Zmień opóźnienie \"automatycznego stopu\""));
    Options1->addMenu(Changeautostopdelay1);
    N2sec1 = item(Changeautostopdelay1, "N2sec1", QStringLiteral("2 sec"));
    N3sec1 = item(Changeautostopdelay1, "N3sec1", QStringLiteral("3 sec"));
    N5sec1 = item(Changeautostopdelay1, "N5sec1", QStringLiteral("5 sec"));
    N8sec1 = item(Changeautostopdelay1, "N8sec1", QStringLiteral("8 sec"));
    N10sec1 = item(Changeautostopdelay1, "N10sec1", QStringLiteral("12 sec"));
    delayGroup = radioGroup(this, "delayGroup", {N2sec1, N3sec1, N5sec1, N8sec1, N10sec1});
    N3sec1->setChecked(true);
    N6 = separator(Options1, "N6");
    Pokaprdkoredninawykresie1 = item(Options1, "Pokaprdkoredninawykresie1",
                                     QStringLiteral("Po&każ prędkości na wykresach"));
    tick(Pokaprdkoredninawykresie1, true);
    N9 = separator(Options1, "N9");
    Zapisujpostepy1 = item(Options1, "Zapisujpostepy1", QStringLiteral("Z&apisuj postępy"));
    tick(Zapisujpostepy1, false);
    Usunpostepy1 = item(Options1, "Usunpostepy1", QStringLiteral("U&suń zapisane postępy…"));
    // Every item from the progress option on carries group index 1; radio items of one group
    // index and one parent menu exclude one another, which the two action groups carry out.
    bool grouped = false;
    for (QAction* a : Options1->actions()) {
        grouped = grouped || a == Showstatusinformations1;
        if (grouped)
            a->setProperty("groupIndex", 1);
    }
    for (QAction* a : Changeautostopdelay1->actions())
        a->setProperty("groupIndex", 1);

    Repeatlesson1 = topMenu(bar, "Repeatlesson1", QStringLiteral("&Lekcja"));
    Restart1 = item(Repeatlesson1, "Restart1", QStringLiteral("&Powtórz/Restartuj"));
    Restart1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Without a window manager a window that got its focus back after a dialog is not the
    // active one, and a window shortcut would let Ctrl+R through as a character. Modal boxes
    // still block it.
    Restart1->setShortcutContext(Qt::ApplicationShortcut);
    // Also on the window itself, so the shortcut works wherever the focus is in it.
    addAction(Restart1);

    Progress1 = topMenu(bar, "Progress1", QStringLiteral("Po&stępy"));
    Historiawynikow1 = item(Progress1, "Historiawynikow1", QStringLiteral("&Historia wyników"));
    Mapabledow1 = item(Progress1, "Mapabledow1", QStringLiteral("&Mapa błędów"));
    Slabeklawisze1 = item(Progress1, "Slabeklawisze1", QStringLiteral("&Słabe klawisze"));

    Info1 = topMenu(bar, "Info1", QStringLiteral("&Informacje"));
    Instrukcja1 = item(Info1, "Instrukcja1", QStringLiteral("&Instrukcja"));
    Mapaklawiszy1 = item(Info1, "Mapaklawiszy1", QStringLiteral("&Mapa klawiatury"));
    N8 = separator(Info1, "N8");
    About1 = item(Info1, "About1", QStringLiteral("&O programie..."));
}
