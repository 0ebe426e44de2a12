// What the real-display test of the course needs from outside the program: the lesson the
// program shows now (the same words, from the same store, files and seed), and a learner whose
// course is prepared up to a key.
// Usage: course_tool lesson STORE FILES SEED
//        course_tool prepare STORE FILES NAME KEY   (KEY in UTF-8, e.g. "ł")
#include "course/CourseKeys.h"
#include "course/CourseSession.h"
#include "course/CourseStateText.h"
#include "platform/AppError.h"
#include "platform/Cp1250.h"
#include "platform/Random.h"
#include "progress/ProgressStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <iostream>

namespace {
int lesson(const std::filesystem::path& store, const std::filesystem::path& files) {
    CourseSession session(courseFilesIn(files));
    ProgressStore progress(store, EmptyFile::Refuse);
    const std::optional<Learner> learner = progress.currentLearner();
    if (!learner)
        throw AppError(QStringLiteral("no learner"));
    for (const std::string& line :
         session.nextLesson(progress, *learner, CourseLanguage::Polish).lines)
        std::cout << fromCp1250(line).toStdString() << '\n';
    return 0;
}

// Every key before `key` joined and at the target; `key` just joined, so it is the focus.
int prepare(const std::filesystem::path& store, const std::filesystem::path& files,
            const QString& name, const QString& key) {
    const std::string byte = toCp1250(key, '?');
    const FileContents<CourseWords> words =
        loadCourseWords(courseFilesIn(files).rankedPolish, courseFilesIn(files).polishDictionary);
    const std::vector<CourseStep> steps = courseSteps(words.value.ranked, CourseLanguage::Polish);
    CourseState state;
    for (const CourseStep& step : steps) {
        ++state.joinedSteps;
        if (step.keys.find(byte[0]) != std::string::npos)
            break;
        for (char c : step.keys) {
            KeyStats& k = state.keys[std::uint8_t(c)];
            k.samples = 5;
            k.smoothedMs = k.bestMs = 200;
            k.smoothedAccuracy = 1;
            k.recent = {{200, QDateTime::currentMSecsSinceEpoch()}};
        }
    }
    state.lessonsDone = 40;
    state.practisedMs = 40 * 60'000;
    ProgressStore progress(store);
    const Learner learner = progress.addLearner(name);
    progress.setLearnerSettings(learner.id,
                                {{QStringLiteral("course.state.pl"), courseStateText(state)}});
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    try {
        if (args.size() == 5 && args[1] == QLatin1String("lesson")) {
            qputenv("KALVO_RANDOM_SEED", args[4].toLocal8Bit());
            return lesson(args[2].toStdString(), args[3].toStdString());
        }
        if (args.size() == 6 && args[1] == QLatin1String("prepare"))
            return prepare(args[2].toStdString(), args[3].toStdString(), args[4], args[5]);
    } catch (const AppError& e) {
        std::cerr << e.message().toStdString() << '\n';
        return 1;
    }
    std::cerr << "usage: course_tool lesson STORE FILES SEED | prepare STORE FILES NAME KEY\n";
    return 2;
}
