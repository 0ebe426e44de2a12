#include "app/ExercisePresenter.h"

#include "app/MainWindow.h"
#include "exercise/Statistics.h"
#include "platform/Chart.h"
#include "platform/Cp1250.h"
#include "platform/Gauge.h"
#include "platform/MessageBox.h"
#include "platform/PaintBox.h"
#include "platform/StatusBar.h"

#include <QLabel>
#include <QTimer>

namespace {
void run(QTimer* timer, bool on) {
    if (on && !timer->isActive())
        timer->start();
    else if (!on)
        timer->stop();
}

void clearChart(Chart* chart, const QString& title) {
    chart->clearSeries();
    chart->setTitleLine(0, title);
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

const std::string& pauseHint() {
    static const std::string text =
        toCp1250(QStringLiteral("-    naciśnij podświetlony klawisz aby kontynuować"), '?');
    return text;
}

QString cpm(std::int32_t value) {
    return QString::number(value) + QStringLiteral(" (CPM)");
}
} // namespace

Canvas& ExercisePresenter::textCanvas() {
    return form_.textBox->canvas();
}

Canvas& ExercisePresenter::keyboardCanvas() {
    return form_.keyboardBox->canvas();
}

void ExercisePresenter::wipeStatus(const std::string& blank) {
    form_.exerciseStatusBar->canvas().TextOut(2, 3, blank);
}

void ExercisePresenter::showBlink(const BlinkView& view) {
    Canvas& canvas = form_.exerciseStatusBar->canvas();
    if (view.stopShown) {
        canvas.font.color = clRed;
        canvas.TextOut(28, 3, "STOP");
    } else {
        // Drawn in the background colour: this is what erases "STOP".
        canvas.font.color = canvas.brush.color;
        canvas.TextOut(28, 3, "Stopped");
    }
    canvas.font.color = clBlack;
    canvas.TextOut(75, 3, pauseHint());
}

void ExercisePresenter::drawStatusPanel(Canvas& canvas, const TRect& panel) {
    canvas.font.color = clBlack;
    canvas.TextOut(panel.left + 75, panel.top + 2, statusPanelText());
}

void ExercisePresenter::showFinished(const FinishedExercise& finished) {
    messageBox(finished.resultsText, QStringLiteral("Wyniki"), MB_ICONINFORMATION);
    if (finished.recordFailure)
        showException(*finished.recordFailure);
}

void ExercisePresenter::showStoreWait(const std::optional<QString>& text) {
    form_.exerciseStatusBar->setNote(text.value_or(QString()));
}

void ExercisePresenter::showNotice(const Notice& notice) {
    messageBox(notice.text, notice.caption, static_cast<int>(notice.icon));
}

void ExercisePresenter::showKeyboardNow() {
    form_.keyboardBox->showNow();
}

void ExercisePresenter::runStatisticsTimer(bool on) {
    run(form_.statisticsTimer, on);
}

void ExercisePresenter::runBlinkTimer(bool on) {
    run(form_.blinkTimer, on);
}

void ExercisePresenter::showClearedStatistics(std::optional<std::int32_t> charactersLeft) {
    MainWindow& f = form_;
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
    if (charactersLeft)
        f.charactersLeftValue->setText(QString::number(*charactersLeft));
}

void ExercisePresenter::showStatistics(const StatisticsSnapshot& s) {
    MainWindow& f = form_;
    if (s.progressPercent)
        f.lessonProgressGauge->setProgress(*s.progressPercent);
    f.timeValue->setText(elapsedTimeText(s.elapsedMs));
    f.charactersLeftValue->setText(QString::number(s.charactersLeft) + QStringLiteral(" znaków"));
    f.errorsLabel->setText(QStringLiteral("Błędy: ") + QString::number(s.errors));
    if (s.errorPercent)
        f.errorRateGauge->setProgress(*s.errorPercent);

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
