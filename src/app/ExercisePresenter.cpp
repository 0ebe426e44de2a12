/*
 * Turns exercise state into what the main window shows: the gauges, labels and three speed charts,
 * the status bar's blinking STOP and pause hint, message boxes for results and notices, and the
 * two timers. The status bar carries two notes: the exercise's own, drawn right of the panel and
 * tied to the exercise kind it was set for, and the bar's own note, joined from the store wait and
 * the class sync. drawNote runs after each change that repaints or reshapes the bar, so the
 * exercise note is redrawn, shortened, or dropped once another kind runs.
 */
#include "app/ExercisePresenter.h"

#include "app/MainWindow.h"
#include "exercise/ExerciseState.h"
#include "exercise/Statistics.h"
#include "platform/Chart.h"
#include "platform/Cp1250.h"
#include "platform/Gauge.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"

#include <QLabel>
#include <QTimer>

namespace {
// A running timer is left alone, since start() would restart it and push its next timeout back.
void run(QTimer* timer, bool on) {
    if (on && !timer->isActive())
        timer->start();
    else if (!on)
        timer->stop();
}

void clearChart(Chart* chart, const QString& title) {
    chart->clearSeries();
    chart->setTitleLine(0, title);
    // Each new exercise starts the speed axis at 400 CPM; raiseAxisTo only grows it from there.
    chart->setLeftAxisMaximum(400);
}

void raiseAxisTo(Chart* chart, std::int32_t value) {
    if (value > chart->leftAxisMaximum())
        chart->setLeftAxisMaximum(value);
}

void feedChart(Chart* chart, std::int32_t value, const QString& title) {
    chart->appendValue(value);
    chart->setTitleLine(0, title);
}

// Converted once and kept, since showBlink draws it on every blink tick.
const std::string& pauseHint() {
    static const std::string text =
        toCp1250(QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?');
    return text;
}

QString cpm(std::int32_t value) {
    return QString::number(value) + QStringLiteral(" (CPM)");
}

// Right of the panel, where neither "STOP" nor its hint reaches.
constexpr int noteGap = 8;
} // namespace

Canvas& ExercisePresenter::textCanvas() {
    return window_.textBox->canvas();
}

Canvas& ExercisePresenter::keyboardCanvas() {
    return window_.keyboardBox->canvas();
}

void ExercisePresenter::wipeStatus(const std::string& blank) {
    Canvas& canvas = window_.exerciseStatusBar->canvas();
    canvas.TextOut(2, 3, blank);
    // The longest run of spaces reaches past the panel.
    drawNote(canvas);
}

void ExercisePresenter::showBlink(const BlinkView& view) {
    Canvas& canvas = window_.exerciseStatusBar->canvas();
    if (view.stopShown) {
        canvas.font.color = clRed;
        canvas.TextOut(28, 3, "STOP");
    } else {
        // Drawn in the background colour: this is what erases "STOP".
        canvas.font.color = canvas.brush.color;
        canvas.TextOut(28, 3, "Stopped");
    }
    canvas.font.color = clBlack;
    // The hint is drawn on both phases of the blink, so it stays steady while STOP comes and goes.
    canvas.TextOut(75, 3, pauseHint());
}

void ExercisePresenter::drawStatusPanel(Canvas& canvas, const TRect& panel) {
    canvas.font.color = clBlack;
    canvas.TextOut(panel.left + 75, panel.top + 2, statusPanelText());
    // The repaint has just wiped the whole bar.
    drawNote(canvas);
}

void ExercisePresenter::showExerciseNote(const QString& note) {
    note_ = toCp1250(note, '?');
    noteKind_ = state.running.kind;
    drawNote(window_.exerciseStatusBar->canvas());
}

void ExercisePresenter::drawNote(Canvas& canvas) {
    // A note set for one exercise kind is cleared for good once another kind runs, so going back
    // to the first does not bring it back.
    if (!(state.running.kind == noteKind_))
        note_.clear();
    const int left = window_.exerciseStatusBar->panelWidth() + noteGap;
    // A bar too narrow to reach past the panel gets no note area, and nothing is filled.
    if (left >= canvas.width())
        return;
    CanvasColoursSaver saved(canvas);
    canvas.brush.style = BrushStyle::Solid;
    canvas.brush.color = window_.exerciseStatusBar->background();
    // Wiped first, so a shorter or empty note leaves none of the previous text behind.
    canvas.FillRect({left, 1, canvas.width(), canvas.height() - 1});
    if (!note_.empty()) {
        canvas.font.color = clBlack;
        // Shortened where the bar's own note (the store, the class server) begins.
        const int room = window_.exerciseStatusBar->noteLeft() - noteGap - left;
        std::string shown = note_;
        // Drops one byte, then any trailing spaces, and stops once the rest plus the ellipsis
        // fits; for "Lekcja 3 klawisze" with room for about ten characters it ends as "Lekcja 3"
        // plus the ellipsis. If nothing fits, shown ends empty and no ellipsis is drawn.
        while (!shown.empty() && canvas.TextWidth(shown) > room) {
            shown.pop_back();
            while (!shown.empty() && shown.back() == ' ')
                shown.pop_back();
            if (canvas.TextWidth(shown + "\x85") <= room) {
                shown += '\x85'; // the ellipsis of Windows-1250
                break;
            }
        }
        canvas.TextOut(left, 3, shown);
    }
}

void ExercisePresenter::showFinished(const FinishedExercise& finished) {
    messageBox(finished.resultsText, QStringLiteral("Wyniki"), MB_ICONINFORMATION);
    if (finished.recordFailure)
        showException(*finished.recordFailure);
}

void ExercisePresenter::showStoreWait(const std::optional<QString>& text) {
    storeWait_ = text;
    showStatusNotes();
}

void ExercisePresenter::showClassSync(const std::optional<QString>& text) {
    classSync_ = text;
    showStatusNotes();
}

void ExercisePresenter::showClassSyncFor(const QString& text, int ms) {
    showClassSync(text);
    // The window is the timer's context, so no callback comes after it is gone; the text is
    // cleared only if it is still the one shown, so a newer sync message is kept.
    QTimer::singleShot(ms, &window_, [this, text] {
        if (classSync_ == text)
            guard([this] { showClassSync(std::nullopt); });
    });
}

void ExercisePresenter::showStatusNotes() {
    QStringList notes;
    // The store wait comes before the class sync; empty ones are skipped, so a single note shows
    // without the separator.
    for (const auto& n : {storeWait_, classSync_})
        if (n && !n->isEmpty())
            notes << *n;
    window_.exerciseStatusBar->setNote(notes.join(QStringLiteral(" · ")));
    // The exercise's note makes room for it, or takes the room back.
    drawNote(window_.exerciseStatusBar->canvas());
}

void ExercisePresenter::showNotice(const Notice& notice) {
    messageBox(notice.text, notice.caption, static_cast<int>(notice.icon));
}

void ExercisePresenter::showKeyboardNow() {
    window_.keyboardBox->showNow();
}

void ExercisePresenter::runStatisticsTimer(bool on) {
    run(window_.statisticsTimer, on);
}

void ExercisePresenter::runBlinkTimer(bool on) {
    run(window_.blinkTimer, on);
}

void ExercisePresenter::showClearedStatistics(std::optional<std::int32_t> charactersLeft) {
    MainWindow& f = window_;
    f.lessonProgressGauge->setProgress(0);
    f.errorsLabel->setText(QStringLiteral("Błędy"));
    f.charactersLeftValue->setText(QStringLiteral("0"));
    f.timeValue->setText(QStringLiteral("0min 0sec"));
    clearChart(f.overallSpeedChart, QStringLiteral("Prędkość średnia (ogólnie-CPM): "));
    clearChart(f.currentSpeedChart, QStringLiteral("Prędkość chwilowa (CPM): "));
    clearChart(f.effectiveSpeedChart, QStringLiteral("Prędkość średnia (faktycznie-CPM): "));
    f.overallSpeedGauge->setProgress(0);
    f.overallSpeedValue->setText(QStringLiteral("0(CPM)"));
    f.effectiveSpeedGauge->setProgress(0);
    f.effectiveSpeedValue->setText(QStringLiteral("0(CPM)"));
    f.currentSpeedGauge->setProgress(0);
    f.currentSpeedValue->setText(QStringLiteral("0(CPM)"));
    f.errorRateGauge->setProgress(0);
    // A known count replaces the "0" set above.
    if (charactersLeft)
        f.charactersLeftValue->setText(QString::number(*charactersLeft));
    // Every exercise begins here: a note about another one goes.
    drawNote(f.exerciseStatusBar->canvas());
}

void ExercisePresenter::showStatistics(const StatisticsSnapshot& s) {
    MainWindow& f = window_;
    // Values the snapshot leaves unset keep their gauges at what they showed last.
    if (s.progressPercent)
        f.lessonProgressGauge->setProgress(*s.progressPercent);
    f.timeValue->setText(elapsedTimeText(s.elapsedMs));
    f.charactersLeftValue->setText(QString::number(s.charactersLeft) + QStringLiteral(" znaków"));
    f.errorsLabel->setText(QStringLiteral("Błędy: ") + QString::number(s.errors));
    if (s.errorPercent)
        f.errorRateGauge->setProgress(*s.errorPercent);

    // Each axis is raised before the value is appended, so the new point never lies above the
    // chart's top.
    raiseAxisTo(f.overallSpeedChart, s.overallCpm);
    feedChart(f.overallSpeedChart, s.overallCpm,
              QStringLiteral("Prędkość średnia (ogólnie): ") + QString::number(s.overallCpm));
    f.overallSpeedGauge->setProgress(s.overallCpm);
    f.overallSpeedValue->setText(cpm(s.overallCpm));

    // The effective chart keeps the scale of the overall one.
    raiseAxisTo(f.effectiveSpeedChart, s.overallCpm);
    feedChart(f.effectiveSpeedChart, s.effectiveCpm,
              QStringLiteral("Prędkość średnia (faktycznie): ") + QString::number(s.effectiveCpm));
    f.effectiveSpeedGauge->setProgress(s.effectiveCpm);
    f.effectiveSpeedValue->setText(cpm(s.effectiveCpm));

    raiseAxisTo(f.currentSpeedChart, s.momentaryCpm);
    feedChart(f.currentSpeedChart, s.momentaryCpm,
              QStringLiteral("Prędkość chwilowa : ") + QString::number(s.momentaryCpm));
    f.currentSpeedGauge->setProgress(s.momentaryCpm);
    f.currentSpeedValue->setText(cpm(s.momentaryCpm));
}
