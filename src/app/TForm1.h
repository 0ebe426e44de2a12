// The main window: its controls and menu, and the handlers of creation, close, resize and paint.
#pragma once

#include "platform/Canvas.h"
#include "platform/TColor.h"

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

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

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's colour; FormCreate replaces the form's white by the pane colour.
    TColor Color = clWhite;
    void setColour(TColor c);

    // Controls, named as on the form.
    CheckedSplitter* Splitter1;
    StatusBar* StatusBar1;
    Panel* Panel1;
    Panel* Panel5;
    Notebook* Notebook1;
    Chart* Chart1;
    QLabel* Label18;
    Bevel* Bevel13;
    Gauge* CGauge2;
    QLabel* Label10;
    PanelSplitter* Splitter5;
    Panel* Panel9;
    Notebook* Notebook3;
    Chart* Chart3;
    QLabel* Label19;
    Bevel* Bevel14;
    Gauge* CGauge3;
    QLabel* Label11;
    PanelSplitter* Splitter3;
    Panel* Panel8;
    Notebook* Notebook2;
    Chart* Chart2;
    QLabel* Label22;
    Bevel* Bevel15;
    Gauge* CGauge4;
    QLabel* Label13;
    PanelSplitter* Splitter9;
    Panel* Panel7;
    Bevel* Bevel2;
    QLabel* Label14;
    Bevel* Bevel16;
    Gauge* CGauge5;
    Bevel* Bevel10;
    QLabel* Label17;
    Bevel* Bevel12;
    Gauge* CGauge1;
    Bevel* Bevel1;
    QLabel* Label1;
    QLabel* Label4;
    Bevel* Bevel11;
    QLabel* Label15;
    QLabel* Label6;
    Panel* Panel2;
    Panel* Panel3;
    PaintBox* PaintBox2;
    Panel* Panel4;
    PaintBox* PaintBox1;
    QTimer* Timer1;
    QTimer* Timer2;

    // MainMenu1. A submenu is a QMenu; its menuAction() carries the same name.
    QMenu* Beginner1;
    QAction* lesson11;
    QAction* Lesson21;
    QAction* lesson3asl1;
    QAction* Lesson4tygh1;
    QAction* Lesson5qwop1;
    QAction* Lesson6bn1;
    QAction* Lesson7zx1;
    QAction* Lesson8SHIFTKEYS1;
    QAction* Lesson91;
    QMenu* Drills1;
    QAction* Toprow1;
    QAction* Middlerow1;
    QAction* Bottomrow1;
    QAction* Wszystkietrzyrzdy1;
    QAction* N4;
    QAction* rtfgvbnmhjyu1;
    QAction* Lettersedcikm1;
    QAction* Letterswsxol1;
    QAction* Lettersqazp1;
    QAction* N5;
    QAction* Selectedcharacters1;
    QMenu* Advanced1;
    QAction* Digits1;
    QAction* SpecialCharacters1;
    QAction* Digitsandspecialcharacters1;
    QAction* N3;
    QAction* Everything1;
    QAction* Everytningenglish1;
    QAction* N1;
    QAction* TextFromfile1;
    QAction* AnyFile1;
    QMenu* Options1;
    QAction* ViewKeyboard1;
    QAction* Showstatusinformations1;
    QAction* N2;
    QAction* Useenglishdictionary1;
    QAction* Usepolishdictionary1;
    QAction* N7;
    QAction* AllowAutoStop1;
    QMenu* Changeautostopdelay1;
    QAction* N2sec1;
    QAction* N3sec1;
    QAction* N5sec1;
    QAction* N8sec1;
    QAction* N10sec1;
    QAction* N6;
    QAction* Pokaprdkoredninawykresie1;
    QAction* N9;
    QAction* Zapisujpostepy1;
    QAction* Usunpostepy1;
    QMenu* Repeatlesson1;
    QAction* Restart1;
    QMenu* Progress1;
    QAction* Historiawynikow1;
    QAction* Mapabledow1;
    QAction* Slabeklawisze1;
    QMenu* Info1;
    QAction* Instrukcja1;
    QAction* Mapaklawiszy1;
    QAction* N8;
    QAction* About1;
    // Radio groups: items of one group exclude one another.
    QActionGroup* dictionaryGroup;
    QActionGroup* delayGroup;

    // Handlers of this window.
    void FormCreate();
    void FormClose();
    void FormResize();
    // Whether a drag of Splitter1 that gives Panel1 the width newSize is allowed.
    bool Splitter1CanResize(int newSize) const;
    void PaintBox1Paint();
    void PaintBox2Paint();
    void ViewKeyboard1Click();

    // Handlers of the exercise flow and the commands; each is wired with connectItem or to its
    // timer where it is written.
    void FormKeyPress(char& Key);
    void Timer1Timer();
    void Timer2Timer();
    void StatusBar1DrawPanel(Canvas& canvas, const TRect& rect);
    void lesson11Click();
    void Lesson21Click();
    void lesson3asl1Click();
    void Lesson4tygh1Click();
    void Lesson5qwop1Click();
    void Lesson6bn1Click();
    void Lesson7zx1Click();
    void Lesson8SHIFTKEYS1Click();
    void Lesson91Click();
    void Toprow1Click();
    void Middlerow1Click();
    void Bottomrow1Click();
    void Wszystkietrzyrzdy1Click();
    void rtfgvbnmhjyu1Click();
    void Lettersedcikm1Click();
    void Letterswsxol1Click();
    void Lettersqazp1Click();
    void Selectedcharacters1Click();
    void Digits1Click();
    void SpecialCharacters1Click();
    void Digitsandspecialcharacters1Click();
    void Everything1Click();
    void Everytningenglish1Click();
    void TextFromfile1Click();
    void Your1Click();
    void Showstatusinformations1Click();
    void Useenglishdictionary1Click();
    void Usepolishdictionary1Click();
    void AllowAutoStop1Click();
    void N2sec1Click();
    void N3sec1Click();
    void N5sec1Click();
    void N8sec1Click();
    void N10sec1Click();
    void Pokaprdkoredninawykresie1Click();
    void Repeatlesson1Click();
    void Instrukcja1Click();
    void Mapaklawiszy1Click();
    void About1Click();
    void Zapisujpostepy1Click();
    void Usunpostepy1Click();
    void Historiawynikow1Click();
    void Mapabledow1Click();
    void Slabeklawisze1Click();

    // The learner's history file; recording is on while it exists and says so.
    std::filesystem::path progressFile;

    // Runs handler, through guard, when the item is chosen. Qt has already toggled a checkable
    // item by then; outside a radio group the toggle is undone first, so that the handler sees
    // the mark as it was and sets it itself.
    void connectItem(QAction* item, void (TForm1::*handler)());

protected:
    // Every character typed into the window goes to FormKeyPress as Windows-1250 bytes.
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
    void connectGenerationHandlers();
    void connectInfoHandlers();
    void connectProgressHandlers();
    // Recording follows the history file: the option's mark and the recorder of results. Returns
    // why recording is off although there is a file.
    std::optional<QString> followProgressFile();
    // Runs handler like connectItem; when it began a new exercise, names it for the history.
    void connectExercise(QAction* item, void (TForm1::*handler)());
    void setPanel1Width(int width);
    void setAutoStopDelay(QAction* item, std::int32_t ms);

    std::unique_ptr<ExercisePresenter> presenter_;
};

// The application's main window, set while it exists.
extern TForm1* Form1;
