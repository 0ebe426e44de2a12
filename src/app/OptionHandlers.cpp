// The main window's option handlers of the statistics panel and the auto-stop.
#include "app/TForm1.h"
#include "exercise/ExerciseState.h"
#include "exercise/Pause.h"
#include "platform/Notebook.h"
#include "platform/Panels.h"

#include <QAction>

void TForm1::connectOptionHandlers() {
    connectItem(Showstatusinformations1, &TForm1::Showstatusinformations1Click);
    connectItem(Pokaprdkoredninawykresie1, &TForm1::Pokaprdkoredninawykresie1Click);
    connectItem(AllowAutoStop1, &TForm1::AllowAutoStop1Click);
    connectItem(N2sec1, &TForm1::N2sec1Click);
    connectItem(N3sec1, &TForm1::N3sec1Click);
    connectItem(N5sec1, &TForm1::N5sec1Click);
    connectItem(N8sec1, &TForm1::N8sec1Click);
    connectItem(N10sec1, &TForm1::N10sec1Click);
}

// Hidden, the statistics panel gives its width to the text area (the splitter's handle goes
// with it); shown again, it takes back the width it had.
void TForm1::Showstatusinformations1Click() {
    const bool show = !Showstatusinformations1->isChecked();
    Showstatusinformations1->setChecked(show);
    Panel1->setVisible(show);
    FormResize();
}

void TForm1::Pokaprdkoredninawykresie1Click() {
    const bool charts = !Pokaprdkoredninawykresie1->isChecked();
    Pokaprdkoredninawykresie1->setChecked(charts);
    Notebook1->setActivePage(charts ? QStringLiteral("SpeedChart")
                                    : QStringLiteral("SpeedProgress"));
    Notebook2->setActivePage(charts ? QStringLiteral("AvSpeedChart")
                                    : QStringLiteral("AvSpeedProgress"));
    Notebook3->setActivePage(charts ? QStringLiteral("ErrorChart")
                                    : QStringLiteral("ErrorProgress"));
    const int height = charts ? 115 : 56;
    for (Panel* panel : {Panel5, Panel8, Panel9})
        panel->setFixedHeight(height);
}

void TForm1::AllowAutoStop1Click() {
    AllowAutoStop1->setChecked(toggleAutoStop(AllowAutoStop1->isChecked()));
}

void TForm1::setAutoStopDelay(QAction* item, std::int32_t ms) {
    item->setChecked(true);
    state.autoStopDelayMs = ms;
}

void TForm1::N2sec1Click() {
    setAutoStopDelay(N2sec1, 2000);
}
void TForm1::N3sec1Click() {
    setAutoStopDelay(N3sec1, 3000);
}
void TForm1::N5sec1Click() {
    setAutoStopDelay(N5sec1, 5000);
}
void TForm1::N8sec1Click() {
    setAutoStopDelay(N8sec1, 8000);
}
void TForm1::N10sec1Click() {
    setAutoStopDelay(N10sec1, 12000);
}
