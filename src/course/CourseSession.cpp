/*
 * Runs the learner's typing course, caching words and steps per language and course states per
 * learner and language. nextLesson loads words, steps and the state, lets the state join at most
 * one step, makes the lines and notes in started_ whose lesson began. finishLesson folds the
 * outcome into that cached state and returns its text for the caller to save. A state comes from
 * the learner's stored setting, or is replayed from the stored lessons when that setting is
 * missing, unreadable or of the other language. Targets and key choices are read from the store on
 * each call, and class targets override the learner's own.
 */
#include "course/CourseSession.h"

#include "course/CourseFold.h"
#include "course/CourseLesson.h"
#include "course/CourseStateText.h"
#include "course/CourseView.h"
#include "course/FocusChange.h"
#include "generation/ExerciseKinds.h"
#include "platform/AppError.h"
#include "platform/Cp1250.h"
#include "platform/Random.h"
#include "progress/ProgressStore.h"

namespace {
// These are the setting names for the learner's targets and hand-chosen keys; the course state
// itself goes under a per-language name.
const QString targetCpmName = QStringLiteral("course.targetCpm");
const QString targetAccuracyName = QStringLiteral("course.targetAccuracy");
const QString keysInName = QStringLiteral("course.keysIn");
const QString keysOutName = QStringLiteral("course.keysOut");

QString stateName(CourseLanguage language) {
    // There is one state per language, such as "course.state.pl", so the two courses are stored
    // apart.
    return QStringLiteral("course.state.") + courseCode(language);
}

// Keys as hexadecimal bytes: any byte is safe in the store, whatever the text's encoding.
QString keysSetting(const std::string& keys) {
    // Each byte becomes two hex digits, so the keys "ab" are stored as "6162" whatever bytes they
    // hold.
    return QString::fromLatin1(QByteArray(keys.data(), qsizetype(keys.size())).toHex());
}
std::string keysOf(const QString& setting) {
    const QByteArray bytes = QByteArray::fromHex(setting.toLatin1());
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Returns none when the setting is absent or not a whole number, so callers keep their defaults.
std::optional<int> intSetting(const std::map<QString, QString>& settings, const QString& name) {
    const auto it = settings.find(name);
    if (it == settings.end())
        return std::nullopt;
    bool ok = false;
    const int value = it->second.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString stageCaption(CourseStage stage) {
    switch (stage) {
    case CourseStage::Letters:
        return QStringLiteral("Litery");
    case CourseStage::Capitals:
        return QStringLiteral("Wielkie litery");
    case CourseStage::Digits:
        return QStringLiteral("Cyfry");
    case CourseStage::Symbols:
        return QStringLiteral("Znaki programisty");
    }
    // This is reached only for a value outside the listed cases, and it gives an empty caption.
    return {};
}

// What the learner is told of a ranked list the course cannot use.
void requireRanked(const std::optional<Notice>& notice, const WordList& ranked) {
    // A notice from reading the file comes first; an empty but readable list is still refused.
    if (notice)
        throw NoticeError(*notice);
    if (ranked.empty())
        throw AppError(QStringLiteral("Lista słów kursu jest pusta"));
}

QString keyName(char key) {
    return key == ' ' ? QStringLiteral("spacja") : fromCp1250ForDisplay(std::string(1, key));
}
} // namespace

struct CourseSession::Course {
    CourseState state;
};

// Names the course entry that finishLesson folds into (learner uid and language) and the key that
// lesson drilled, for the change text.
struct CourseSession::Started {
    QString learnerUid;
    CourseLanguage language;
    std::optional<char> focused;
};

CourseFiles courseFilesIn(const std::filesystem::path& dataFolder) {
    return {dataFolder / "course" / "pl-common.txt", dataFolder / "course" / "en-common.txt",
            dataFolder / "polDict", dataFolder / "angDict"};
}

QString courseCode(CourseLanguage language) {
    return language == CourseLanguage::English ? QStringLiteral("en") : QStringLiteral("pl");
}

CourseSession::CourseSession(CourseFiles files) : files_(std::move(files)) {}
CourseSession::~CourseSession() = default;

void CourseSession::forget() {
    // Words and steps stay cached, since they come from files rather than the store; the next call
    // reads course states from the store again.
    courses_.clear();
    started_.reset();
}

const CourseWords& CourseSession::words(CourseLanguage language) {
    // operator[] makes an empty slot on first use, and the slot stays null until a load succeeds.
    auto& loaded = words_[language];
    if (!loaded) {
        const bool english = language == CourseLanguage::English;
        FileContents<CourseWords> read = loadCourseWords(
            rankedFile(language), english ? files_.englishDictionary : files_.polishDictionary);
        // Not kept: the next lesson tries the files again.
        requireRanked(read.notice, read.value.ranked);
        loaded = std::make_unique<CourseWords>(std::move(read.value));
    }
    return *loaded;
}

const std::vector<CourseStep>& CourseSession::steps(CourseLanguage language) {
    // Steps are built once per language and returned by reference; std::map keeps that reference
    // valid while other languages are added.
    auto found = steps_.find(language);
    if (found != steps_.end())
        return found->second;
    // The ranked list alone: the course view and the keys dialog need the order of the keys,
    // not the whole dictionary, which takes longer to read than they may take to open.
    std::vector<CourseStep> made;
    if (const auto loaded = words_.find(language); loaded != words_.end() && loaded->second) {
        made = courseSteps(loaded->second->ranked, language);
    } else {
        const FileContents<WordList> ranked = readDataFile(rankedFile(language));
        // This throws before anything is cached, so a later call reads the file again.
        requireRanked(ranked.notice, ranked.value);
        made = courseSteps(ranked.value, language);
    }
    return steps_.emplace(language, std::move(made)).first->second;
}

const std::filesystem::path& CourseSession::rankedFile(CourseLanguage language) const {
    return language == CourseLanguage::English ? files_.rankedEnglish : files_.rankedPolish;
}

CourseTargets CourseSession::ownTargets(const ProgressStore& store, const Learner& learner) const {
    const std::map<QString, QString> settings = store.learnerSettings(learner.id);
    CourseTargets targets;
    // A value that is not a number in range was not written by this program: the default serves.
    if (const auto cpm = intSetting(settings, targetCpmName); cpm && !targetCpmError(*cpm))
        targets.cpm = *cpm;
    if (const auto accuracy = intSetting(settings, targetAccuracyName);
        accuracy && !targetAccuracyError(*accuracy))
        targets.accuracyPercent = *accuracy;
    return targets;
}

CourseTargets CourseSession::targets(const ProgressStore& store, const Learner& learner) const {
    // While class targets are set they replace the learner's own entirely, and the learner's
    // stored values stay untouched.
    return classTargets_ ? *classTargets_ : ownTargets(store, learner);
}

void CourseSession::setOwnTargets(ProgressStore& store, const Learner& learner,
                                  const CourseTargets& targets) {
    if (const std::optional<QString> error = courseTargetsError(targets))
        throw AppError(*error);
    store.setLearnerSettings(learner.id,
                             {{targetCpmName, QString::number(targets.cpm)},
                              {targetAccuracyName, QString::number(targets.accuracyPercent)}});
}

CourseKeyChoice CourseSession::keyChoice(const ProgressStore& store, const Learner& learner) const {
    const std::map<QString, QString> settings = store.learnerSettings(learner.id);
    // Absent settings leave both strings empty: nothing is forced in and nothing is left out.
    CourseKeyChoice choice;
    if (const auto in = settings.find(keysInName); in != settings.end())
        choice.forcedIn = keysOf(in->second);
    if (const auto out = settings.find(keysOutName); out != settings.end())
        choice.leftOut = keysOf(out->second);
    return choice;
}

void CourseSession::setKeyChoice(ProgressStore& store, const Learner& learner,
                                 const CourseKeyChoice& choice) {
    // Both are always written, so an empty string clears what was stored before, and keysOf reads
    // it back as empty.
    store.setLearnerSettings(learner.id, {{keysInName, keysSetting(choice.forcedIn)},
                                          {keysOutName, keysSetting(choice.leftOut)}});
}

std::vector<CourseStageKeys> CourseSession::stages(CourseLanguage language) {
    std::vector<CourseStageKeys> stages;
    for (const CourseStep& step : steps(language)) {
        // Consecutive steps of one stage merge into one entry; a stage that comes back after
        // another gets a second entry.
        if (stages.empty() || stages.back().stage != step.stage)
            stages.push_back({step.stage, stageCaption(step.stage), {}});
        stages.back().keys += step.keys;
    }
    return stages;
}

CourseSession::Course& CourseSession::course(const ProgressStore& store, const Learner& learner,
                                             CourseLanguage language,
                                             std::vector<Notice>* notices) {
    // A cached state is returned as it is, so changes in the store are seen only after forget().
    auto& slot = courses_[{learner.uid, language}];
    if (slot)
        return *slot;
    const std::vector<CourseStep>& courseSteps = steps(language);
    const std::map<QString, QString> settings = store.learnerSettings(learner.id);
    const auto text = settings.find(stateName(language));
    auto made = std::make_unique<Course>();
    std::optional<CourseState> stored;
    // The step count bounds joinedSteps, so a state saved against a longer step list is refused
    // and rebuilt.
    if (text != settings.end())
        stored = courseStateFromText(text->second, courseSteps.size());
    // A state stored for the other language is treated like a damaged one.
    if (stored && stored->language == language) {
        made->state = std::move(*stored);
    } else {
        // Rebuilt as the lessons were typed, one at a time: 2,000 of them held at once would take
        // tens of megabytes.
        const std::vector<StoredLesson> lessons =
            store.courseLessons(learner.id, courseCode(language));
        const CourseTargets targets = this->targets(store, learner);
        const CourseKeyChoice choice = keyChoice(store, learner);
        CourseState& state = made->state;
        state.language = language;
        // The one result object is reset with = {} before each stored lesson, so counts from the
        // previous lesson never carry over.
        auto lesson = std::make_unique<CourseLessonResult>();
        for (const StoredLesson& past : lessons) {
            *lesson = {};
            for (const KeyRecord& k : past.keys) {
                // keys is indexed by byte, and bytes the stored lesson lacks keep the zero counts
                // from the reset.
                KeyCount& count = lesson->keys[k.byte];
                count.hits = k.hits;
                count.misses = k.misses;
                count.timed = k.timed;
                count.timeMs = k.timeMs;
            }
            lesson->endedAtMs = past.finishedAt.toMSecsSinceEpoch();
            lesson->elapsedMs = past.elapsedMs;
            // The replay uses today's targets and key choice, not those in force when each lesson
            // was typed.
            replayLesson(state, *lesson, courseSteps, targets, choice);
        }
        // A notice is given only when a stored state existed and was refused; a learner with
        // nothing stored is rebuilt silently, and overview passes no list at all.
        if (text != settings.end() && notices)
            notices->push_back(
                {QStringLiteral("Zapisany stan kursu był uszkodzony. Odtworzono go z zapisanych "
                                "lekcji (%1).")
                     .arg(lessons.size()),
                 QStringLiteral("Kurs"), NoticeIcon::Information});
    }
    slot = std::move(made);
    return *slot;
}

CourseLessonStart CourseSession::nextLesson(const ProgressStore& store, const Learner& learner,
                                            CourseLanguage language) {
    CourseLessonStart start;
    // Words and steps load before the course, so an unreadable list throws before any state is
    // built or changed.
    const CourseWords& courseWords = words(language);
    const std::vector<CourseStep>& courseSteps = steps(language);
    Course& c = course(store, learner, language, &start.notices);
    const CourseTargets targets = this->targets(store, learner);
    const CourseKeyChoice choice = keyChoice(store, learner);
    // The state advances before the lines are made, so a step that just joined is already in this
    // lesson; the change stays only in the cache until finishLesson returns the state's text.
    advance(c.state, courseSteps, targets, choice);
    randomSeed(exerciseSeed());
    CourseLessonText text = makeCourseLesson(c.state, courseWords, courseSteps, targets, choice);
    // Empty lines mean that no item fitted within the draw bound.
    if (text.lines.empty())
        throw AppError(QStringLiteral("Nie ma słów z klawiszy tego etapu kursu"));
    start.lines = std::move(text.lines);
    const QString caption = courseLessonCaption(c.state);
    start.kind =
        ExerciseKind(caption,
                     dictionaryName(language == CourseLanguage::English ? files_.englishDictionary
                                                                        : files_.polishDictionary),
                     courseCode(language));
    start.note = caption;
    if (text.focused)
        start.note += QStringLiteral(" · klawisz ") + keyName(*text.focused);
    start.note +=
        QStringLiteral(" · cel %1 znaków/min, %2 %").arg(targets.cpm).arg(targets.accuracyPercent);
    // This replaces any earlier start, so finishLesson folds into the course of the lesson started
    // last.
    started_ = std::make_unique<Started>(Started{learner.uid, language, text.focused});
    return start;
}

std::optional<CourseLessonEnd> CourseSession::finishLesson(const ExerciseOutcome& outcome,
                                                           const QDateTime& endedAt) {
    // An outcome with no key counts, or from another course language, is left unfolded.
    if (!started_ || !outcome.keys || outcome.kind.course != courseCode(started_->language))
        return std::nullopt;
    const auto found = courses_.find({started_->learnerUid, started_->language});
    // forget() may have dropped the course since the lesson started.
    if (found == courses_.end())
        return std::nullopt;
    CourseState& state = found->second->state;
    // This copy from before the fold lets focusChangeText compare the key's figures before and
    // after.
    const CourseState before = state;
    auto lesson = std::make_unique<CourseLessonResult>(
        courseLessonResult(*outcome.keys, endedAt.toMSecsSinceEpoch(), outcome.elapsedMs));
    CourseLessonEnd end;
    // The change text is made only when foldLesson reports that the lesson counted and a key was
    // focused; the state text is returned either way.
    if (foldLesson(state, *lesson) && started_->focused)
        end.change = focusChangeText(*started_->focused, before, state);
    // It is stored under the same name that course() reads back on the learner's next start.
    end.settings[stateName(started_->language)] = courseStateText(state);
    return end;
}

CourseOverview CourseSession::overview(const ProgressStore& store, const Learner& learner,
                                       CourseLanguage language) {
    const std::vector<CourseStep>& courseSteps = steps(language);
    const CourseState& state = course(store, learner, language, nullptr).state;
    const CourseTargets targets = this->targets(store, learner);
    const CourseFigures figures =
        courseFigures(state, courseSteps, targets, keyChoice(store, learner));
    CourseOverview o;
    o.learner = learner.name;
    o.targetCpm = targets.cpm;
    o.targetAccuracyPercent = targets.accuracyPercent;
    o.lessonsDone = figures.lessonsDone;
    o.practisedMs = figures.practisedMs;
    o.focused = figures.focused;
    o.forecastLessons = figures.lessonsToTarget;
    o.keysToCome = figures.keysToCome;
    for (const CourseKeyFigures& f : figures.keys) {
        // Indexing by the unsigned byte puts bytes above 127 in the upper half, not at a negative
        // index.
        CourseKeyView& k = o.keys[std::uint8_t(f.key)];
        k.taught = true;
        k.mark = {f.included, f.confidence, figures.focused == f.key};
        // Missing figures show as 0, which keyFiguresText reads as an unknown speed.
        k.speedCpm = f.cpm.value_or(0);
        k.bestCpm = f.bestCpm.value_or(0);
        k.accuracyPercent = f.accuracyPercent.value_or(0);
        k.samples = f.samples;
    }
    return o;
}

QString CourseSession::stageSummary(const ProgressStore& store, const Learner& learner,
                                    CourseLanguage language) {
    const CourseOverview o = overview(store, learner, language);
    if (o.lessonsDone == 0)
        return {};
    int taught = 0, included = 0;
    for (const CourseKeyView& k : o.keys) {
        // A bool adds as 0 or 1: taught counts the course's keys, and included counts those of
        // them practised now.
        taught += k.taught;
        included += k.taught && k.mark.included;
    }
    QString stage;
    // Every step is scanned and the last one holding the focused key wins, so a key listed in two
    // steps takes the later stage.
    for (const CourseStep& step : steps(language))
        if (o.focused && step.keys.find(*o.focused) != std::string::npos)
            stage = stageCaption(step.stage);
    QString summary = QStringLiteral("%1 z %2 klawiszy · lekcje: %3")
                          .arg(included)
                          .arg(taught)
                          .arg(o.lessonsDone);
    if (!stage.isEmpty())
        summary = stage + QStringLiteral(" · ") + summary;
    if (o.focused)
        summary += QStringLiteral(" · ćwiczy ") + keyName(*o.focused);
    return summary;
}
