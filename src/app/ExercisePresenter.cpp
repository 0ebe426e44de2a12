#include "app/ExercisePresenter.h"

#include "app/TForm1.h"
#include "exercise/Statistics.h"
#include "platform/Chart.h"
#include "platform/Gauge.h"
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

QString cpm(std::int32_t value) {
    return QString::number(value) + QStringLiteral(" (CPM)");
}
} // namespace

Canvas& ExercisePresenter::textCanvas() {
    return form_.PaintBox1->canvas();
}

Canvas& ExercisePresenter::keyboardCanvas() {
    return form_.PaintBox2->canvas();
}

Canvas& ExercisePresenter::statusCanvas() {
    return form_.StatusBar1->canvas();
}

void ExercisePresenter::showKeyboardNow() {
    form_.PaintBox2->showNow();
}

void ExercisePresenter::runStatisticsTimer(bool on) {
    run(form_.Timer1, on);
}

void ExercisePresenter::runBlinkTimer(bool on) {
    run(form_.Timer2, on);
}

void ExercisePresenter::showClearedStatistics(std::optional<std::int32_t> charactersLeft) {
    TForm1& f = form_;
    f.CGauge1->setProgress(0);
    f.Label14->setText(QStringLiteral("Błędy"));
    f.Label4->setText(QStringLiteral("0"));
    f.Label6->setText(QStringLiteral("0min 0sec"));
    clearChart(f.Chart1, QStringLiteral("Prędkość średnia (ogólnie-CPM): "));
    clearChart(f.Chart2, QStringLiteral("Prędkość chwilowa (CPM): "));
    clearChart(f.Chart3, QStringLiteral("Prędkość średnia (faktycznie-CPM): "));
    f.CGauge2->setProgress(0);
    f.Label10->setText(QStringLiteral("0(CPM)"));
    f.CGauge3->setProgress(0);
    f.Label11->setText(QStringLiteral("0(CPM)"));
    f.CGauge4->setProgress(0);
    f.Label13->setText(QStringLiteral("0(CPM)"));
    f.CGauge5->setProgress(0);
    if (charactersLeft)
        f.Label4->setText(QString::number(*charactersLeft));
}

void ExercisePresenter::showStatistics(const StatisticsSnapshot& s) {
    TForm1& f = form_;
    if (s.progressPercent)
        f.CGauge1->setProgress(*s.progressPercent);
    f.Label6->setText(elapsedTimeText(s.elapsedMs));
    f.Label4->setText(QString::number(s.charactersLeft) + QStringLiteral(" znaków"));
    f.Label14->setText(QStringLiteral("Błędy: ") + QString::number(s.errors));
    if (s.errorPercent)
        f.CGauge5->setProgress(*s.errorPercent);

    raiseAxisTo(f.Chart1, s.overallCpm);
    feedChart(f.Chart1, s.overallCpm,
              QStringLiteral("Prędkość średnia (ogólnie): ") + QString::number(s.overallCpm));
    f.CGauge2->setProgress(s.overallCpm);
    f.Label10->setText(cpm(s.overallCpm));

    // The effective chart keeps the scale of the overall one.
    raiseAxisTo(f.Chart3, s.overallCpm);
    feedChart(f.Chart3, s.effectiveCpm,
              QStringLiteral("Prędkość średnia (faktycznie): ") + QString::number(s.effectiveCpm));
    f.CGauge3->setProgress(s.effectiveCpm);
    f.Label11->setText(cpm(s.effectiveCpm));

    raiseAxisTo(f.Chart2, s.momentaryCpm);
    feedChart(f.Chart2, s.momentaryCpm,
              QStringLiteral("Prędkość chwilowa : ") + QString::number(s.momentaryCpm));
    f.CGauge4->setProgress(s.momentaryCpm);
    f.Label13->setText(cpm(s.momentaryCpm));
}
