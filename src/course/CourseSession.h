// The course of the learner at the keyboard: the lesson to type next, what a finished one changed,
// the targets and keys chosen, the view's figures. A learner's course state is kept here between
// lessons, since the store is written behind the window's back; it is read from the store when a
// learner's course is first needed, and rebuilt from the stored lessons when it is damaged.
#pragma once

#include "course/CourseKeys.h"
#include "course/CourseOverview.h"
#include "course/CourseState.h"
#include "course/CourseTargets.h"
#include "course/CourseWords.h"
#include "exercise/ExerciseOutcome.h"
#include "platform/Notice.h"
#include "progress/Learner.h"

#include <QDateTime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProgressStore;

// Where the words of each language come from.
struct CourseFiles {
    std::filesystem::path rankedPolish;
    std::filesystem::path rankedEnglish;
    std::filesystem::path polishDictionary;
    std::filesystem::path englishDictionary;
};
// The course's files beside the program's other data.
CourseFiles courseFilesIn(const std::filesystem::path& dataFolder);

// "pl" or "en", as the history marks a course lesson.
QString courseCode(CourseLanguage language);

struct CourseLessonStart {
    std::vector<std::string> lines;
    ExerciseKind kind;
    // For the status bar: which lesson, the focused key and the target.
    QString note;
    // What the learner must know first: a damaged state rebuilt, a word list unreadable.
    std::vector<Notice> notices;
};

struct CourseLessonEnd {
    // "ł: 142 → 158 CPM", for the results box; empty when the lesson did not count.
    QString change;
    // Saved with the lesson's result, in the same transaction.
    std::map<QString, QString> settings;
};

// The stages as the keys dialog lists them.
struct CourseStageKeys {
    CourseStage stage;
    QString caption;
    std::string keys;
};

class CourseSession {
public:
    explicit CourseSession(CourseFiles files);
    ~CourseSession();

    // The next lesson of the learner's course in the language; raises AppError when no lesson
    // can be made (a word list unreadable).
    CourseLessonStart nextLesson(const ProgressStore& store, const Learner& learner,
                                 CourseLanguage language);
    // Folds the lesson started last, when the outcome is its; nothing otherwise.
    std::optional<CourseLessonEnd> finishLesson(const ExerciseOutcome& outcome,
                                                const QDateTime& endedAt);

    CourseOverview overview(const ProgressStore& store, const Learner& learner,
                            CourseLanguage language);

    // "Litery · 14 z 110 klawiszy · lekcje: 23 · ćwiczy ł", for a teacher; empty before the first
    // lesson.
    QString stageSummary(const ProgressStore& store, const Learner& learner,
                         CourseLanguage language);

    // The learner's own targets, or the class's while a class sets them.
    CourseTargets targets(const ProgressStore& store, const Learner& learner) const;
    CourseTargets ownTargets(const ProgressStore& store, const Learner& learner) const;
    void setOwnTargets(ProgressStore& store, const Learner& learner, const CourseTargets& targets);
    // Set by the class server; none to follow the learner's own.
    void setClassTargets(std::optional<CourseTargets> targets) { classTargets_ = targets; }
    const std::optional<CourseTargets>& classTargets() const { return classTargets_; }

    CourseKeyChoice keyChoice(const ProgressStore& store, const Learner& learner) const;
    void setKeyChoice(ProgressStore& store, const Learner& learner, const CourseKeyChoice& choice);
    std::vector<CourseStageKeys> stages(CourseLanguage language);

    // Everything read from the store is read again (another learner, the history deleted).
    void forget();

private:
    struct Course;
    Course& course(const ProgressStore& store, const Learner& learner, CourseLanguage language,
                   std::vector<Notice>* notices);
    const CourseWords& words(CourseLanguage language);
    const std::vector<CourseStep>& steps(CourseLanguage language);
    const std::filesystem::path& rankedFile(CourseLanguage language) const;

    CourseFiles files_;
    std::map<CourseLanguage, std::unique_ptr<CourseWords>> words_;
    std::map<CourseLanguage, std::vector<CourseStep>> steps_;
    std::map<std::pair<QString, CourseLanguage>, std::unique_ptr<Course>> courses_;
    std::optional<CourseTargets> classTargets_;
    // The lesson started last: whose, and its course before it.
    struct Started;
    std::unique_ptr<Started> started_;
};
