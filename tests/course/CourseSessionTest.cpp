// The course session over a history file: which of the word lists each of its uses reads.
#include "course/CourseSession.h"
#include "TempFiles.h"
#include "platform/AppError.h"
#include "progress/ProgressStore.h"

#include <gtest/gtest.h>

// The view and the keys dialog show the order of the keys, which the ranked list alone gives: they
// open without the dictionary, which only a lesson needs, and a lesson refused for want of it
// is made once the file is there.
TEST(CourseSession, TheViewAndTheStagesServeWithoutTheDictionaryThatALessonNeeds) {
    TempFiles temp;
    std::filesystem::create_directories(temp.path("course"));
    std::filesystem::copy_file(KALVO_SOURCE_DIR "/data/course/pl-common.txt",
                               temp.path("course") / "pl-common.txt");
    ProgressStore store(temp.path("history.sqlite"));
    const Learner learner = store.addLearner(QStringLiteral("Ola"));
    CourseSession session(courseFilesIn(temp.path("")));

    const std::vector<CourseStageKeys> stages = session.stages(CourseLanguage::Polish);
    ASSERT_EQ(stages.size(), 4u);
    std::string allKeys;
    for (const CourseStageKeys& stage : stages)
        allKeys += stage.keys;
    const CourseOverview overview = session.overview(store, learner, CourseLanguage::Polish);
    EXPECT_EQ(overview.learner, QStringLiteral("Ola"));
    EXPECT_EQ(overview.lessonsDone, 0);
    EXPECT_EQ(overview.keysToCome, allKeys);

    try {
        session.nextLesson(store, learner, CourseLanguage::Polish);
        ADD_FAILURE() << "a lesson was made without the dictionary";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("polDict"))) << e.message().toStdString();
    }
    temp.write("polDict", "ala\nma\nkota\n");
    const CourseLessonStart start = session.nextLesson(store, learner, CourseLanguage::Polish);
    EXPECT_FALSE(start.lines.empty());
    EXPECT_EQ(start.kind.course, QStringLiteral("pl"));
}
