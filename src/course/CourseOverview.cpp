/*
 * Turns the course view's figures into Polish display text: time practised, one key's figures and
 * the forecast.
 */
#include "course/CourseOverview.h"

#include "platform/Cp1250.h"

QString practisedText(std::int64_t ms) {
    // A negative time counts as zero, and the rest is cut to whole seconds, so 59,999 ms shows as
    // "59 s".
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    // Minutes past the hour are padded to two digits: 3,900,000 ms is 65 min, shown as "1 h 05
    // min".
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString keyFiguresText(char key, const CourseKeyView& f) {
    const QString name =
        key == ' ' ? QStringLiteral("Spacja") : fromCp1250ForDisplay(std::string(1, key));
    // The checks run from the widest gap down (not taught, not yet included, no samples), so
    // figures appear only when all three pass.
    if (!f.taught)
        return name + QStringLiteral(": poza kursem");
    if (!f.mark.included)
        return name + QStringLiteral(": jeszcze nie w kursie");
    if (f.samples == 0)
        return name + QStringLiteral(": jeszcze bez pomiarów");
    const QString speed =
        f.speedCpm > 0
            ? QStringLiteral("%1 znaków/min (najlepiej %2)").arg(f.speedCpm).arg(f.bestCpm)
            : QStringLiteral("prędkość jeszcze nieznana");
    // One pass: a key named "%" must not take a later number's place.
    return QStringLiteral("%1: %2, dokładność %3 %, lekcje: %4")
        .arg(name, speed, QString::number(f.accuracyPercent), QString::number(f.samples));
}

QString forecastText(const std::optional<std::int32_t>& lessons) {
    if (!lessons)
        return QStringLiteral("—");
    return QStringLiteral("około %1 lekcji do celu").arg(*lessons);
}
