/*
 * Writes a course state as compact JSON and reads it back, refusing any text that does not hold a
 * whole, consistent state. Reading checks each field's type and range, then checks each key's
 * figures against each other and against lessonsDone. The whole state is rejected at the first
 * fault rather than repaired, and the session then rebuilds it from the stored lessons.
 */
#include "course/CourseStateText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {
// Readers accept only this exact format number.
constexpr int stateFormat = 1;
// Whole numbers above 2^53 do not survive a JSON double.
constexpr double maxWhole = 9007199254740992.0;

QString languageName(CourseLanguage language) {
    return language == CourseLanguage::English ? QStringLiteral("en") : QStringLiteral("pl");
}

QJsonObject keyObject(std::uint8_t key, const KeyStats& stats) {
    QJsonArray recent;
    for (const KeySample& s : stats.recent)
        recent.append(QJsonArray{s.smoothedMs, double(s.atMs)});
    return QJsonObject{{"key", int(key)},
                       {"samples", stats.samples},
                       {"timeMs", stats.smoothedMs},
                       {"accuracy", stats.smoothedAccuracy},
                       {"bestMs", stats.bestMs},
                       {"recent", recent}};
}

// A finite number in [low, high], or none.
std::optional<double> numberIn(const QJsonValue& value, double low, double high) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // NaN and the infinities fail isfinite, so they never pass as being in range.
    if (!std::isfinite(d) || d < low || d > high)
        return std::nullopt;
    return d;
}

std::optional<std::int64_t> wholeIn(const QJsonValue& value, double low, double high) {
    const auto d = numberIn(value, low, high);
    // Fractions are refused: 3.5 fails, and 3.0 gives 3.
    if (!d || std::floor(*d) != *d)
        return std::nullopt;
    return std::int64_t(*d);
}

constexpr double huge = std::numeric_limits<double>::max();

std::optional<KeyStats> keyFromJson(const QJsonObject& o, int lessonsDone) {
    KeyStats stats;
    // A key needs at least one sample and no more than lessonsDone, so with lessonsDone 0 no key
    // entry can pass.
    const auto samples = wholeIn(o["samples"], 1, lessonsDone);
    const auto time = numberIn(o["timeMs"], 0, huge);
    const auto accuracy = numberIn(o["accuracy"], 0, 1);
    const auto best = numberIn(o["bestMs"], 0, huge);
    if (!samples || !time || !accuracy || !best || !o["recent"].isArray())
        return std::nullopt;
    stats.samples = int(*samples);
    stats.smoothedMs = *time;
    stats.smoothedAccuracy = *accuracy;
    stats.bestMs = *best;
    const QJsonArray recent = o["recent"].toArray();
    // The recent list may not exceed keptSamples or the key's own sample count.
    if (std::size_t(recent.size()) > KeyStats::keptSamples || recent.size() > stats.samples)
        return std::nullopt;
    for (const QJsonValue& v : recent) {
        const QJsonArray pair = v.toArray();
        if (!v.isArray() || pair.size() != 2)
            return std::nullopt;
        const auto ms = numberIn(pair[0], 0, huge);
        const auto at = wholeIn(pair[1], 0, maxWhole);
        // Each sample needs a nonzero smoothed time and a whole, non-negative stamp.
        if (!ms || *ms == 0 || !at)
            return std::nullopt;
        stats.recent.push_back({*ms, *at});
    }
    // The best is one of the smoothed times, and the last kept sample is the current one.
    const bool consistent = stats.timed() ? stats.bestMs > 0 && stats.bestMs <= stats.smoothedMs &&
                                                !stats.recent.empty() &&
                                                stats.recent.back().smoothedMs == stats.smoothedMs
                                          : stats.bestMs == 0 && stats.recent.empty();
    // An untimed key must have bestMs 0 and no recent samples; a timed one with timeMs 180 and
    // bestMs 200 fails, since the best cannot be slower than the current time.
    if (!consistent)
        return std::nullopt;
    return stats;
}
} // namespace

QString courseStateText(const CourseState& state) {
    QJsonArray keys;
    for (const auto& [key, stats] : state.keys)
        keys.append(keyObject(key, stats));
    const QJsonObject root{{"format", stateFormat},
                           {"language", languageName(state.language)},
                           {"joinedSteps", state.joinedSteps},
                           {"lessonsDone", state.lessonsDone},
                           {"practisedMs", double(state.practisedMs)},
                           {"keys", keys}};
    // The compact UTF-8 JSON becomes the QString that is saved as the learner's setting.
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

std::optional<CourseState> courseStateFromText(const QString& text, std::size_t stepCount) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A parse error, or a top-level value that is not an object, makes the whole text unreadable.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const auto format = wholeIn(root["format"], stateFormat, stateFormat);
    const QString language = root["language"].toString();
    // A joinedSteps above the current step count is refused, so the state gets rebuilt rather than
    // pointing past the steps.
    const auto joined = wholeIn(root["joinedSteps"], 0, double(stepCount));
    const auto lessons = wholeIn(root["lessonsDone"], 0, std::numeric_limits<int>::max());
    const auto practised = wholeIn(root["practisedMs"], 0, maxWhole);
    if (!format || (language != "pl" && language != "en") || !joined || !lessons || !practised ||
        !root["keys"].isArray())
        return std::nullopt;
    CourseState state;
    state.language = language == "en" ? CourseLanguage::English : CourseLanguage::Polish;
    state.joinedSteps = int(*joined);
    state.lessonsDone = int(*lessons);
    state.practisedMs = *practised;
    for (const QJsonValue& v : root["keys"].toArray()) {
        const QJsonObject o = v.toObject();
        // Keys must be whole numbers from 33 to 255 other than 127, and a key listed twice refuses
        // the whole state.
        const auto key = wholeIn(o["key"], 33, 255);
        if (!v.isObject() || !key || *key == 127 || state.keys.count(std::uint8_t(*key)))
            return std::nullopt;
        // Each key is checked against the lessonsDone already read, which caps its sample count.
        auto stats = keyFromJson(o, state.lessonsDone);
        if (!stats)
            return std::nullopt;
        state.keys.emplace(std::uint8_t(*key), std::move(*stats));
    }
    return state;
}
