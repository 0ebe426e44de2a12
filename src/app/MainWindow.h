// The main window: its controls and menu, and the handlers of creation, close, resize and paint.
#pragma once

#include "classroom/ClassSchema.h"
#include "classroom/ClassSettings.h"
#include "course/CourseKeys.h"
#include "keyboard/Keyboard.h"
#include "platform/Canvas.h"
#include "platform/TColor.h"
#include "progress/Learner.h"

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct CatalogueRow;
class CourseSession;
class ClassSync;
struct WriterReport;
class ResultWriter;
class Bevel;
class Chart;
class ExercisePresenter;
class CheckedSplitter;
class Gauge;
class Notebook;
class PaintBox;
class Panel;
class PanelSplitter;
class StatusBar;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's colour; onCreate replaces the window's white by the pane colour.
    TColor Color = clWhite;
    void setColour(TColor c);

    // Controls, named by role.
    CheckedSplitter* paneSplitter;
    StatusBar* exerciseStatusBar;
    Panel* statisticsPanel;
    Panel* overallSpeedPanel;
    Notebook* overallSpeedBook;
    Chart* overallSpeedChart;
    QLabel* overallSpeedCaption;
    Bevel* overallSpeedFrame;
    Gauge* overallSpeedGauge;
    QLabel* overallSpeedValue;
    PanelSplitter* overallSpeedSplitter;
    Panel* effectiveSpeedPanel;
    Notebook* effectiveSpeedBook;
    Chart* effectiveSpeedChart;
    QLabel* effectiveSpeedCaption;
    Bevel* effectiveSpeedFrame;
    Gauge* effectiveSpeedGauge;
    QLabel* effectiveSpeedValue;
    PanelSplitter* effectiveSpeedSplitter;
    Panel* currentSpeedPanel;
    Notebook* currentSpeedBook;
    Chart* currentSpeedChart;
    QLabel* currentSpeedCaption;
    Bevel* currentSpeedFrame;
    Gauge* currentSpeedGauge;
    QLabel* currentSpeedValue;
    PanelSplitter* currentSpeedSplitter;
    Panel* lessonPanel;
    Bevel* errorsBand;
    QLabel* errorsLabel;
    Bevel* errorRateFrame;
    Gauge* errorRateGauge;
    Bevel* lessonProgressBand;
    QLabel* lessonProgressLabel;
    Bevel* lessonProgressFrame;
    Gauge* lessonProgressGauge;
    Bevel* charactersLeftBand;
    QLabel* charactersLeftCaption;
    QLabel* charactersLeftValue;
    Bevel* timeBand;
    QLabel* timeCaption;
    QLabel* timeValue;
    Panel* leftArea;
    Panel* keyboardPane;
    PaintBox* keyboardBox;
    Panel* textPane;
    PaintBox* textBox;
    QTimer* statisticsTimer;
    QTimer* blinkTimer;

    // mainMenu. A submenu is a QMenu; its menuAction() carries the same name.
    QMenu* beginnerMenu;
    QMenu* drillsMenu;
    // The lessons and drills, one item per catalogue row in its order, in the two menus above.
    std::vector<QAction*> catalogueActions;
    QMenu* advancedMenu;
    QAction* digitsAction;
    QAction* specialCharactersAction;
    QAction* digitsAndSpecialAction;
    QAction* advancedSeparator1;
    QAction* polishWordsAction;
    QAction* englishWordsAction;
    QAction* advancedSeparator2;
    QAction* sampleTextAction;
    QAction* anyFileAction;
    QMenu* courseMenu;
    QAction* nextLessonAction;
    QAction* courseProgressAction;
    QAction* courseTargetsAction;
    QAction* courseKeysAction;
    QAction* learnersAction;
    QMenu* optionsMenu;
    QAction* showKeyboardAction;
    QAction* showStatisticsAction;
    QAction* optionsSeparator1;
    QAction* englishDictionaryAction;
    QAction* polishDictionaryAction;
    QAction* optionsSeparator2;
    QAction* autoStopAction;
    QMenu* autoStopDelayMenu;
    QAction* delay2sAction;
    QAction* delay3sAction;
    QAction* delay5sAction;
    QAction* delay8sAction;
    QAction* delay12sAction;
    QAction* optionsSeparator3;
    QAction* speedChartsAction;
    QAction* learnerAidsSeparator;
    QAction* errorStopsCursorAction;
    QAction* distinctErrorsAction;
    QAction* fingersOnKeyboardAction;
    QAction* optionsSeparator4;
    QAction* recordProgressAction;
    QAction* deleteProgressAction;
    QAction* classServerAction;
    QMenu* lessonMenu;
    QAction* restartAction;
    QMenu* progressMenu;
    QAction* historyAction;
    QAction* heatMapAction;
    QAction* weakKeysAction;
    QAction* classAction;
    QMenu* infoMenu;
    QAction* instructionsAction;
    QAction* keyboardMapAction;
    QAction* infoSeparator;
    QAction* aboutAction;
    // Radio groups: items of one group exclude one another.
    QActionGroup* dictionaryGroup;
    QActionGroup* delayGroup;

    // Handlers of this window.
    void onCreate();
    void onClose();
    void onResize();
    // Whether a drag of paneSplitter that gives statisticsPanel the width newSize is allowed.
    bool paneSplitterCanResize(int newSize) const;
    void paintTextBox();
    void paintKeyboardBox();
    void onShowKeyboard();

    // Handlers of the exercise flow and the commands; each is wired with connectItem or to its
    // timer where it is written.
    void onKeyPress(char& Key);
    void onStatisticsTimer();
    void onBlinkTimer();
    void onStatusPanelDraw(Canvas& canvas, const TRect& rect);
    // A lesson or drill chosen; the learner's own characters are asked for first.
    void onCatalogueItem(const CatalogueRow& row);
    void onDigits();
    void onSpecialCharacters();
    void onDigitsAndSpecial();
    void onPolishWords();
    void onEnglishWords();
    void onSampleText();
    void onAnyFile();
    void onShowStatistics();
    void onEnglishDictionary();
    void onPolishDictionary();
    void onAutoStop();
    void onDelay2s();
    void onDelay3s();
    void onDelay5s();
    void onDelay8s();
    void onDelay12s();
    void onSpeedCharts();
    void onErrorStopsCursor();
    void onDistinctErrors();
    void onFingersOnKeyboard();
    void onRestart();
    void onInstructions();
    void onKeyboardMap();
    void onAbout();
    void onRecordProgress();
    void onDeleteProgress();
    void onHistory();
    void onHeatMap();
    void onWeakKeys();
    void onNextLesson();
    void onCourseProgress();
    void onCourseTargets();
    void onCourseKeys();
    void onLearners();
    void onClassServer();
    void onClass();

    // The learner's history file; recording is on while it exists and says so.
    std::filesystem::path progressFile;

    // Runs handler, through guard, when the item is chosen. Qt has already toggled a checkable
    // item by then; outside a radio group the toggle is undone first, so that the handler sees
    // the mark as it was and sets it itself.
    void connectItem(QAction* item, void (MainWindow::*handler)());

protected:
    // Every character typed into the window goes to onKeyPress as Windows-1250 bytes.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab is a character to type, never a move of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    void createControls();
    void createStatisticsPanel();
    void createLessonPanel();
    void createMenu();
    void connectExerciseHandlers();
    void connectOptionHandlers();
    void connectLearnerAidHandlers();
    void connectGenerationHandlers();
    void connectInfoHandlers();
    void connectProgressHandlers();
    void connectCourseHandlers();
    void connectClassHandlers();
    // The class server as the options say: the sync of the results started or stopped, and what
    // the server says of this login asked for in the background.
    void startClassServer();
    // The class's targets for the course and the teacher's menu item, asked for off this thread;
    // with withStage, the learner's course stage is put on the server too.
    void refreshClassInfo(bool withStage = true);
    // The teacher's view of the class, over a connection of its own.
    void openClassWindow();
    // The learner at the keyboard, made on the first course start (the dialog, recording turned
    // on); none when the learner cancelled.
    std::optional<Learner> courseLearner();
    // The learner at the keyboard; with learners but none chosen (a damaged record), the first.
    std::optional<Learner> currentLearner();
    // The learner at the keyboard when there is one; none (and the learner told) otherwise.
    std::optional<Learner> learnerForCourseWindows(const QString& caption);
    CourseLanguage courseLanguage() const;
    // The layout as the windows show it: the main window's, or read from its file.
    keyb keyboardForWindows() const;
    // Recording follows the history file: the option's mark and the recorder of results. Returns
    // why recording is off although there is a file.
    std::optional<QString> followProgressFile();
    // What the writer of the history says: on the status bar, and its messages once no box is
    // open.
    void showWriterReport(const WriterReport& report);
    void showWhenNoBoxIsOpen(const QString& message);
    // The options kept in the history file while recording is on (StoredOptions.cpp): every item
    // of the options menu saves what changed; the history's values come back at start.
    void connectStoredOptions();
    void saveOptions();
    void restoreOptions();
    void setStatisticsPanelWidth(int width);
    void setAutoStopDelay(QAction* item, std::int32_t ms);

    std::unique_ptr<ExercisePresenter> presenter_;
    std::unique_ptr<CourseSession> course_;
    // What the course lesson just finished changed, for its results box.
    QString courseChange_;
    ClassSettings classSettings_;
    std::unique_ptr<ClassSync> classSync_;
    std::optional<ClassRole> classRole_;
    // Writes into progressFile off this thread; kept while results it was given may wait.
    std::unique_ptr<ResultWriter> resultWriter_;
    // The options as the history file holds them, as far as this window has written them.
    std::map<QString, QString> savedOptions_;
    bool restoringOptions_ = false;
};

// The application's main window, set while it exists.
extern MainWindow* theMainWindow;
