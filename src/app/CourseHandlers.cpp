// The main window's handlers of the course menu: the next lesson (the first one makes the
// learner), the course view, the targets, the keys and the learners.
#include "app/ExercisePresenter.h"
#include "app/MainWindow.h"
#include "course/CourseSession.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "windows/CourseKeysDialog.h"
#include "windows/CourseWindow.h"
#include "windows/LearnersDialog.h"

#include <QAction>
#include <QMenu>
#include <system_error>

namespace {
// Caption shared by the course's message boxes and its name prompt.
const QString courseCaption = QStringLiteral("Kurs");

// The account's name, as the learner's first guess at their own.
QString accountName() {
    // The first variable holding non-blank text wins: USER empty and LOGNAME set gives LOGNAME's
    // value; none set gives an empty string, and the name prompt opens empty.
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// The error code keeps exists from throwing; a file that cannot be checked counts as missing.
bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

// A target as the learner typed it; none (and the learner told) when it is no number in range.
std::optional<int> askTarget(const QString& prompt, int current,
                             std::optional<QString> (*error)(int)) {
    // Pre-filled with the current target; accepting it unchanged still goes through the range
    // check.
    QString text = QString::number(current);
    // Cancelling keeps the old target and shows no message.
    if (!inputQuery(QStringLiteral("Cel kursu"), prompt, text))
        return std::nullopt;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Text that is no integer reaches the check as -1 instead of skipping it, so non-numbers and
    // out-of-range numbers take the same path to the message.
    const std::optional<QString> problem = error(ok ? value : -1);
    if (problem) {
        messageBox(*problem + QStringLiteral("\nCel pozostaje bez zmian."),
                   QStringLiteral("Cel kursu"), MB_ICONSTOP);
        return std::nullopt;
    }
    return value;
}
} // namespace

void MainWindow::connectCourseHandlers() {
    connectItem(nextLessonAction, &MainWindow::onNextLesson);
    connectItem(courseProgressAction, &MainWindow::onCourseProgress);
    connectItem(courseTargetsAction, &MainWindow::onCourseTargets);
    connectItem(courseKeysAction, &MainWindow::onCourseKeys);
    connectItem(learnersAction, &MainWindow::onLearners);
}

// The English course runs only while the chosen dictionary is exactly the English one; any other
// dictionary, a user's own file included, gives the Polish course.
CourseLanguage MainWindow::courseLanguage() const {
    return state.files.dictionaryPath == state.files.angDictPath ? CourseLanguage::English
                                                                 : CourseLanguage::Polish;
}

std::optional<Learner> MainWindow::currentLearner() {
    if (!fileExists(progressFile))
        return std::nullopt;
    ProgressStore store(progressFile);
    if (std::optional<Learner> learner = store.currentLearner())
        return learner;
    // Learners without a current one: the record of who practises is damaged. The first takes
    // over, and the learner is told whom the course now follows.
    const std::vector<Learner> learners = store.learners();
    if (learners.empty())
        return std::nullopt;
    // The chosen learner is saved as current, so later calls find it directly and the message
    // below is not repeated.
    store.setCurrentLearner(learners.front().id);
    // As after any change of learner, the course forgets what it read and the window follows the
    // progress file again.
    course_->forget();
    followProgressFile();
    messageBox(QStringLiteral("Nie było zapisane, który uczeń ćwiczy: kurs prowadzi teraz ucznia "
                              "„%1”. Zmienisz to w Kurs → Uczeń….")
                   .arg(learners.front().name),
               courseCaption, MB_ICONINFORMATION);
    return learners.front();
}

// Returns the learner a lesson is for, with recording on: a learner already on file needs the
// user's consent before recording is switched on, while a new learner is asked for a name and
// recording is switched on without asking, since the prompt says the course records. A refusal, a
// blank name or a failed switch returns none.
std::optional<Learner> MainWindow::courseLearner() {
    if (fileExists(progressFile)) {
        if (std::optional<Learner> learner = currentLearner()) {
            if (!recordProgressAction->isChecked()) {
                if (!confirmBox(QStringLiteral("Kurs zapisuje postępy ucznia. Włączyć "
                                               "zapisywanie postępów?"),
                                courseCaption))
                    return std::nullopt;
                if (const std::optional<QString> problem = turnRecordingOn(progressFile)) {
                    showException(*problem);
                    return std::nullopt;
                }
                // Recording now writes to the progress file, which the window has to follow.
                followProgressFile();
            }
            return learner;
        }
    }
    QString name = accountName();
    if (!inputQuery(courseCaption,
                    QStringLiteral("Kurs prowadzi od pierwszych liter do wszystkich klawiszy.\n"
                                   "Zapisuje postępy ucznia: wynik każdej lekcji i tempo każdego "
                                   "klawisza.\n\nImię ucznia:"),
                    name))
        return std::nullopt;
    // A blank name is refused; a name with spaces around it is stored as typed.
    if (name.trimmed().isEmpty()) {
        messageBox(QStringLiteral("Podaj imię ucznia."), courseCaption, MB_ICONSTOP);
        return std::nullopt;
    }
    if (!recordProgressAction->isChecked())
        if (const std::optional<QString> problem = turnRecordingOn(progressFile)) {
            showException(*problem);
            return std::nullopt;
        }
    Learner learner = ProgressStore(progressFile).addLearner(name);
    course_->forget();
    // The results are the new learner's from now on.
    followProgressFile();
    return learner;
}

void MainWindow::onNextLesson() {
    const std::optional<Learner> learner = courseLearner();
    if (!learner)
        return;
    // The note is shown after startExercise because showExerciseNote records state.running.kind at
    // that moment and drawNote drops a note whose kind no longer runs.
    CourseLessonStart start =
        course_->nextLesson(ProgressStore(progressFile), *learner, courseLanguage());
    for (const Notice& notice : start.notices)
        presenter_->showNotice(notice);
    startExercise(std::move(start.lines), std::move(start.kind));
    presenter_->showExerciseNote(start.note);
}

// The course windows show nothing until a first lesson has made a learner; the user is told how to
// start one.
std::optional<Learner> MainWindow::learnerForCourseWindows(const QString& caption) {
    const std::optional<Learner> learner = currentLearner();
    if (!learner)
        messageBox(QStringLiteral("Kurs jeszcze się nie zaczął: wybierz Kurs → Następna lekcja."),
                   caption, MB_ICONINFORMATION);
    return learner;
}

void MainWindow::onCourseProgress() {
    const QString caption = QStringLiteral("Postęp kursu");
    const std::optional<Learner> learner = learnerForCourseWindows(caption);
    if (!learner)
        return;
    CourseOverview overview =
        course_->overview(ProgressStore(progressFile), *learner, courseLanguage());
    CourseWindow window(keyboardForWindows(), std::move(overview), this);
    window.exec();
}

void MainWindow::onCourseTargets() {
    const std::optional<Learner> learner = learnerForCourseWindows(QStringLiteral("Cel kursu"));
    if (!learner)
        return;
    // Targets from the class's teacher replace the learner's own: they are shown here, not edited.
    if (course_->classTargets()) {
        messageBox(QStringLiteral("Cele kursu ustala nauczyciel klasy: %1 znaków na minutę, "
                                  "dokładność %2 %.")
                       .arg(course_->classTargets()->cpm)
                       .arg(course_->classTargets()->accuracyPercent),
                   QStringLiteral("Cel kursu"), MB_ICONINFORMATION);
        return;
    }
    ProgressStore store(progressFile);
    CourseTargets targets = course_->ownTargets(store, *learner);
    // Speed is asked first; cancelling or a bad value ends here without asking for accuracy, and
    // nothing is saved until both pass.
    const std::optional<int> cpm =
        askTarget(QStringLiteral("Prędkość docelowa (znaków na minutę, od %1 do %2):")
                      .arg(minTargetCpm)
                      .arg(maxTargetCpm),
                  targets.cpm, targetCpmError);
    if (!cpm)
        return;
    const std::optional<int> accuracy =
        askTarget(QStringLiteral("Dokładność docelowa (%, od %1 do %2):")
                      .arg(minTargetAccuracy)
                      .arg(maxTargetAccuracy),
                  targets.accuracyPercent, targetAccuracyError);
    if (!accuracy)
        return;
    targets = {*cpm, *accuracy};
    course_->setOwnTargets(store, *learner, targets);
}

void MainWindow::onCourseKeys() {
    const std::optional<Learner> learner =
        learnerForCourseWindows(QStringLiteral("Klawisze kursu"));
    if (!learner)
        return;
    ProgressStore store(progressFile);
    std::vector<CourseKeyStage> stages;
    // The dialog gets only each stage's caption and keys, for the course language now in use.
    for (const CourseStageKeys& s : course_->stages(courseLanguage()))
        stages.push_back({s.caption, s.keys});
    CourseKeysDialog dialog(stages, course_->keyChoice(store, *learner), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    course_->setKeyChoice(store, *learner, dialog.choice());
}

void MainWindow::onLearners() {
    // Each action opens the store afresh, so the dialog acts on the file as it is at that moment.
    const auto store = [this] { return ProgressStore(progressFile); };
    LearnerActions actions;
    actions.list = [this] {
        std::vector<LearnerEntry> entries;
        // Without a progress file the list is empty and no store is opened.
        if (fileExists(progressFile))
            for (const Learner& l : ProgressStore(progressFile).learners())
                entries.push_back({l.id, l.name});
        return entries;
    };
    actions.current = [this]() -> std::optional<std::int64_t> {
        if (!fileExists(progressFile))
            return std::nullopt;
        const std::optional<Learner> l = ProgressStore(progressFile).currentLearner();
        return l ? std::optional<std::int64_t>(l->id) : std::nullopt;
    };
    // Each change makes the results the right learner's and the course read anew.
    const auto changed = [this] {
        course_->forget();
        followProgressFile();
        // The class server is asked again, so the role and targets follow the change of learner.
        refreshClassInfo();
    };
    actions.choose = [=, this](std::int64_t id) {
        ProgressStore(progressFile).setCurrentLearner(id);
        changed();
    };
    actions.add = [=, this](const QString& name) {
        ProgressStore(progressFile).addLearner(name);
        changed();
    };
    actions.rename = [=](std::int64_t id, const QString& name) {
        store().renameLearner(id, name);
        changed();
    };
    actions.remove = [=](std::int64_t id) {
        store().deleteLearner(id);
        changed();
    };
    LearnersDialog dialog(std::move(actions), this);
    dialog.exec();
}
