// A learner's long adaptive course in a history file: the lessons written as the program writes
// them, all through one ProgressStore::record (a transaction per lesson would take minutes), and
// the course state they fold into saved as the learner's setting.
#pragma once

#include "course/CourseFold.h"
#include "course/CourseSession.h"
#include "course/CourseStateText.h"
#include "progress/ProgressStore.h"

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct GeneratedCourse {
    std::filesystem::path file;
    Learner learner;
    CourseState state; // what the stored lessons fold into; saved in the file too
};

inline QString courseStateSetting() {
    return QStringLiteral("course.state.") + courseCode(CourseLanguage::Polish);
}

// Lessons of about 300 characters, ten minutes apart, over the keys joined last (at most
// keysPerLesson of them). A key starts at 1.8 times the target's time per stroke and gains a
// little each lesson that holds it, so that a step joins every 25 lessons or so; one stroke in
// ten lessons of a key is a miss, well inside the accuracy target.
inline GeneratedCourse generatedCourse(const QTemporaryDir& dir,
                                       const std::vector<CourseStep>& steps, int lessonCount,
                                       std::size_t keysPerLesson = 40) {
    GeneratedCourse course;
    course.file = dir.filePath(QStringLiteral("course-%1.sqlite").arg(lessonCount)).toStdString();
    ProgressStore store(course.file);
    course.learner = store.addLearner(QStringLiteral("Ala"));
    CourseState& state = course.state;
    const CourseTargets targets;
    const QDateTime start(QDate(2025, 1, 6), QTime(8, 0), Qt::UTC);
    std::array<int, 256> samples{};
    auto lesson = std::make_unique<CourseLessonResult>();
    std::vector<ResultRecord> records;
    for (int i = 0; i < lessonCount; ++i) {
        advance(state, steps, targets, {});
        std::string keys = includedKeys(state, steps, {});
        keys.erase(keys.begin(), keys.end() - std::ptrdiff_t(std::min(keys.size(), keysPerLesson)));
        std::sort(keys.begin(), keys.end(),
                  [](char a, char b) { return std::uint8_t(a) < std::uint8_t(b); });
        const std::uint32_t hits = std::uint32_t(std::max<std::size_t>(1, 300 / keys.size()));

        ResultRecord r;
        r.uid = QStringLiteral("course-lesson-%1").arg(i);
        r.finishedAt = start.addSecs(std::int64_t(i) * 600);
        r.kind = QStringLiteral("Kurs: lekcja %1").arg(i + 1);
        r.dictionary = QStringLiteral("polski");
        r.grade = QStringLiteral("dobry");
        r.learnerUid = course.learner.uid;
        r.course = courseCode(CourseLanguage::Polish);
        *lesson = {};
        for (char key : keys) {
            const std::uint8_t byte = std::uint8_t(key);
            const double pace = std::max(0.9, 1.8 - 0.06 * samples[byte]++);
            KeyRecord k{byte, hits, samples[byte] % 10 == 0 ? 1u : 0u, hits - 1, 0, {}};
            k.timeMs = std::uint64_t(k.timed * pace * targetStrokeMs(targets));
            lesson->keys[byte] = {k.hits, k.misses, k.timed, k.timeMs, {}};
            r.typed += std::int32_t(k.hits + k.misses);
            r.errors += std::int32_t(k.misses);
            r.elapsedMs += std::int32_t(k.timeMs + 2 * std::uint64_t(targetStrokeMs(targets)));
            r.keys.push_back(std::move(k));
        }
        const ResultFigures figures = resultFigures(r.typed, r.errors, r.elapsedMs);
        r.speed = figures.speed;
        r.wpm = figures.wpm;
        r.effective = figures.effective;
        lesson->endedAtMs = r.finishedAt.toMSecsSinceEpoch();
        lesson->elapsedMs = r.elapsedMs;
        foldLesson(state, *lesson);
        records.push_back(std::move(r));
    }
    if (store.record(records) != records.size())
        throw std::runtime_error("the course lessons were not all written");
    store.setLearnerSettings(course.learner.id, {{courseStateSetting(), courseStateText(state)}});
    return course;
}

// A copy of the course's file whose saved state is damaged: the course is rebuilt from its
// lessons.
inline std::filesystem::path damagedCourseCopy(const GeneratedCourse& course) {
    std::filesystem::path copy = course.file;
    copy.replace_filename("damaged-" + course.file.filename().string());
    std::filesystem::copy_file(course.file, copy,
                               std::filesystem::copy_options::overwrite_existing);
    ProgressStore(copy).setLearnerSettings(course.learner.id,
                                           {{courseStateSetting(), QStringLiteral("{\"joined")}});
    return copy;
}
