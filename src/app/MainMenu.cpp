// mainMenu: the menu of the main window, its check marks, radio groups and the restart shortcut.
#include "app/MainWindow.h"
#include "generation/Catalogue.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <string>

namespace {
// The menu is a child of parent and goes with it. Where it shows is the caller's choice: topMenu
// puts it on the bar, and createMenu adds autoStopDelayMenu to optionsMenu.
QMenu* submenu(QWidget* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The bar lists its menus in the order addMenu is called.
QMenu* topMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = submenu(bar, name, caption);
    bar->addMenu(menu);
    return menu;
}

// The menu makes and owns the action and appends it after its existing items, so the order of
// calls is the order of the menu.
QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Separators get object names too, so every entry of a menu, separators included, carries one.
QAction* separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Checkable comes first because Qt ignores setChecked on an action that is not checkable.
void tick(QAction* a, bool checked) {
    a->setCheckable(true);
    a->setChecked(checked);
}

// The group is owned by parent, not by a menu, and starts with no item checked; createMenu checks
// the default after the call. Exclusive means that checking one item unchecks the others in the
// group.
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

// The top menus appear on the bar in the order they are made here. The constructor calls
// createMenu before connectGenerationHandlers, so catalogueActions is filled by the time it is
// walked.
void MainWindow::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));

    beginnerMenu = topMenu(bar, "beginnerMenu", QStringLiteral("&Początkujący"));
    drillsMenu = topMenu(bar, "drillsMenu", QStringLiteral("&Wprawki"));
    // One counter serves both menus, so separator names stay unique. A first separator before a
    // beginner row is beginnerSeparator1, and a following one before a drill row is
    // drillsSeparator2, not drillsSeparator1.
    int separators = 0;
    for (const CatalogueRow& row : catalogue()) {
        const bool beginner = row.menu == CatalogueMenu::Beginner;
        QMenu* menu = beginner ? beginnerMenu : drillsMenu;
        if (row.separatorBefore)
            separator(menu, (std::string(beginner ? "beginner" : "drills") + "Separator" +
                             std::to_string(++separators))
                                .c_str());
        // Items are pushed in catalogue order whichever menu they land in, so the vector's index
        // matches catalogue()[i]. Each name is the row's id with Action appended.
        catalogueActions.push_back(
            item(menu, (std::string(row.id) + "Action").c_str(), QString::fromUtf8(row.caption)));
    }

    advancedMenu = topMenu(bar, "advancedMenu", QStringLiteral("&Zaawansowany"));
    digitsAction = item(advancedMenu, "digitsAction", QStringLiteral("&Cyfry"));
    specialCharactersAction =
        item(advancedMenu, "specialCharactersAction", QStringLiteral("&Znaki specialne"));
    digitsAndSpecialAction =
        item(advancedMenu, "digitsAndSpecialAction", QStringLiteral("C&yfry i znaki speciajne"));
    advancedSeparator1 = separator(advancedMenu, "advancedSeparator1");
    polishWordsAction =
        item(advancedMenu, "polishWordsAction", QStringLiteral("&Losowe słowa - j.polski"));
    englishWordsAction =
        item(advancedMenu, "englishWordsAction", QStringLiteral("L&osowe słowa - j.angielski"));
    advancedSeparator2 = separator(advancedMenu, "advancedSeparator2");
    sampleTextAction = item(advancedMenu, "sampleTextAction", QStringLiteral("&Texty"));
    anyFileAction = item(advancedMenu, "anyFileAction", QStringLiteral("&Dowolny plik"));

    courseMenu = topMenu(bar, "courseMenu", QStringLiteral("&Kurs"));
    nextLessonAction = item(courseMenu, "nextLessonAction", QStringLiteral("&Następna lekcja"));
    courseProgressAction =
        item(courseMenu, "courseProgressAction", QStringLiteral("&Postęp kursu"));
    courseTargetsAction = item(courseMenu, "courseTargetsAction", QStringLiteral("&Cel…"));
    courseKeysAction = item(courseMenu, "courseKeysAction", QStringLiteral("&Klawisze…"));
    learnersAction = item(courseMenu, "learnersAction", QStringLiteral("&Uczeń…"));
    // The menu opens on its first item, so that Enter starts the next lesson at once.
    connect(courseMenu, &QMenu::aboutToShow, this,
            [this] { courseMenu->setActiveAction(nextLessonAction); });

    optionsMenu = topMenu(bar, "optionsMenu", QStringLiteral("&Opcje"));
    showKeyboardAction =
        item(optionsMenu, "showKeyboardAction", QStringLiteral("&Wyświetlaj klawiaturę"));
    // Checked at start, as the keyboard pane is shown. onShowKeyboard flips this mark itself, and
    // restoreOptions may set it once the layout has been loaded.
    tick(showKeyboardAction, true);
    showStatisticsAction =
        item(optionsMenu, "showStatisticsAction", QStringLiteral("P&okaż informacje o postępie"));
    tick(showStatisticsAction, true);
    optionsSeparator1 = separator(optionsMenu, "optionsSeparator1");
    englishDictionaryAction = item(optionsMenu, "englishDictionaryAction",
                                   QStringLiteral("&Używaj angielskiego słownika"));
    polishDictionaryAction =
        item(optionsMenu, "polishDictionaryAction", QStringLiteral("Uż&ywaj polskiego słownika"));
    dictionaryGroup =
        radioGroup(this, "dictionaryGroup", {englishDictionaryAction, polishDictionaryAction});
    // Polish is the default, matching onCreate, which sets the dictionary path to the Polish
    // dictionary.
    polishDictionaryAction->setChecked(true);
    optionsSeparator2 = separator(optionsMenu, "optionsSeparator2");
    autoStopAction =
        item(optionsMenu, "autoStopAction", QStringLiteral("&Pozwól na \"automatyczny stop\""));
    tick(autoStopAction, true);
    autoStopDelayMenu = submenu(optionsMenu, "autoStopDelayMenu",
                                QStringLiteral("&Zmień opóźnienie \"automatycznego stopu\""));
    optionsMenu->addMenu(autoStopDelayMenu);
    delay2sAction = item(autoStopDelayMenu, "delay2sAction", QStringLiteral("2 sec"));
    delay3sAction = item(autoStopDelayMenu, "delay3sAction", QStringLiteral("3 sec"));
    delay5sAction = item(autoStopDelayMenu, "delay5sAction", QStringLiteral("5 sec"));
    delay8sAction = item(autoStopDelayMenu, "delay8sAction", QStringLiteral("8 sec"));
    delay12sAction = item(autoStopDelayMenu, "delay12sAction", QStringLiteral("12 sec"));
    delayGroup =
        radioGroup(this, "delayGroup",
                   {delay2sAction, delay3sAction, delay5sAction, delay8sAction, delay12sAction});
    delay3sAction->setChecked(true);
    optionsSeparator3 = separator(optionsMenu, "optionsSeparator3");
    speedChartsAction =
        item(optionsMenu, "speedChartsAction", QStringLiteral("Po&każ prędkości na wykresach"));
    tick(speedChartsAction, true);
    learnerAidsSeparator = separator(optionsMenu, "learnerAidsSeparator");
    errorStopsCursorAction =
        item(optionsMenu, "errorStopsCursorAction", QStringLiteral("Błąd &zatrzymuje kursor"));
    // The learner aids start off. Their handlers flip the mark themselves and copy it into
    // state.options.
    tick(errorStopsCursorAction, false);
    distinctErrorsAction =
        item(optionsMenu, "distinctErrorsAction", QStringLiteral("&Wyraźne błędy"));
    tick(distinctErrorsAction, false);
    fingersOnKeyboardAction =
        item(optionsMenu, "fingersOnKeyboardAction", QStringLiteral("&Palce na klawiaturze"));
    tick(fingersOnKeyboardAction, false);
    optionsSeparator4 = separator(optionsMenu, "optionsSeparator4");
    recordProgressAction =
        item(optionsMenu, "recordProgressAction", QStringLiteral("Z&apisuj postępy"));
    // Off at start. onCreate calls followProgressFile, which sets this mark from the history file.
    tick(recordProgressAction, false);
    deleteProgressAction =
        item(optionsMenu, "deleteProgressAction", QStringLiteral("U&suń zapisane postępy…"));
    classServerAction = item(optionsMenu, "classServerAction", QStringLiteral("&Serwer klasy…"));
    // Every item from the progress option on carries group index 1; radio items of one group
    // index and one parent menu exclude one another, which the two action groups carry out.
    bool grouped = false;
    // grouped turns true at showStatisticsAction and stays true. Only showKeyboardAction, which
    // comes before it, goes without the property, while separators and the delay submenu's own
    // action get it.
    for (QAction* a : optionsMenu->actions()) {
        grouped = grouped || a == showStatisticsAction;
        if (grouped)
            a->setProperty("groupIndex", 1);
    }
    // The delay items are actions of the submenu, not of optionsMenu, so the loop above does not
    // reach them.
    for (QAction* a : autoStopDelayMenu->actions())
        a->setProperty("groupIndex", 1);

    lessonMenu = topMenu(bar, "lessonMenu", QStringLiteral("&Lekcja"));
    restartAction = item(lessonMenu, "restartAction", QStringLiteral("&Powtórz/Restartuj"));
    // Ctrl+R triggers this action just as choosing the menu item does.
    restartAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Without a window manager a window that got its focus back after a dialog is not the
    // active one, and a window shortcut would let Ctrl+R through as a character. Modal boxes
    // still block it.
    restartAction->setShortcutContext(Qt::ApplicationShortcut);
    // Also on the window itself, so the shortcut works wherever the focus is in it.
    addAction(restartAction);

    progressMenu = topMenu(bar, "progressMenu", QStringLiteral("Po&stępy"));
    historyAction = item(progressMenu, "historyAction", QStringLiteral("&Historia wyników"));
    heatMapAction = item(progressMenu, "heatMapAction", QStringLiteral("&Mapa błędów"));
    weakKeysAction = item(progressMenu, "weakKeysAction", QStringLiteral("&Słabe klawisze"));
    classAction = item(progressMenu, "classAction", QStringLiteral("&Klasa…"));
    // Only a teacher's login reads a class.
    classAction->setEnabled(false);

    infoMenu = topMenu(bar, "infoMenu", QStringLiteral("&Informacje"));
    instructionsAction = item(infoMenu, "instructionsAction", QStringLiteral("&Instrukcja"));
    keyboardMapAction = item(infoMenu, "keyboardMapAction", QStringLiteral("&Mapa klawiatury"));
    infoSeparator = separator(infoMenu, "infoSeparator");
    aboutAction = item(infoMenu, "aboutAction", QStringLiteral("&O programie..."));
}
