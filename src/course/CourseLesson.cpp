/*
 * Builds the next lesson's text: it picks the focused key, then packs items drawn from the
 * included keys into lines.
 */
#include "course/CourseLesson.h"

#include "course/CourseItems.h"
#include "generation/WordLine.h"

CourseLessonText makeCourseLesson(const CourseState& state, const CourseWords& words,
                                  const std::vector<CourseStep>& steps,
                                  const CourseTargets& targets, const CourseKeyChoice& choice,
                                  int lineCount) {
    CourseLessonText lesson;
    lesson.focused = focusedKey(state, steps, targets, choice);
    // With no included key there is no focus, and the lesson comes back with no lines.
    if (!lesson.focused)
        return lesson;
    CourseItems items(ByteSet(includedKeys(state, steps, choice)), *lesson.focused, words);
    lesson.lines = packCourseLines([&] { return items.next(); }, lineCount, lineLength);
    return lesson;
}

QString courseLessonCaption(const CourseState& state) {
    // lessonsDone counts finished lessons, so 11 done gives "lekcja 12".
    return QStringLiteral("Kurs: lekcja %1").arg(state.lessonsDone + 1);
}
