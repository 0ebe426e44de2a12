// The main window's side of the class server: its options, the sync of the results in the
// background, the class's targets for the course and the teacher's view.
#include "app/ExercisePresenter.h"
#include "app/MainWindow.h"
#include "classroom/ClassStore.h"
#include "classroom/ClassSync.h"
#include "classroom/ConnectionCheck.h"
#include "classroom/LocalSyncSource.h"
#include "course/CourseSession.h"
#include "exercise/ExerciseState.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "windows/ClassServerDialog.h"
#include "windows/ClassStoreSource.h"
#include "windows/ClassWindow.h"

#include <QAction>
#include <QThread>
#include <system_error>

namespace {
constexpr int sentNewsMs = 8000;

// No class named, no server used: the class is what a learner's results are gathered under.
bool classServerUsed(const ClassSettings& settings) {
    return !settings.className.isEmpty();
}

} // namespace

void MainWindow::connectClassHandlers() {
    connectItem(classServerAction, &MainWindow::onClassServer);
    connectItem(classAction, &MainWindow::onClass);
}

void MainWindow::startClassServer() {
    classSync_.reset();
    classRole_.reset();
    classAction->setEnabled(false);
    course_->setClassTargets(std::nullopt);
    std::error_code ec;
    if (!classServerUsed(classSettings_) || !std::filesystem::exists(progressFile, ec)) {
        presenter_->showClassSync(std::nullopt);
        return;
    }
    SyncSource source = localSyncSource(progressFile);
    // Called on the sync's thread; shown on this one.
    // Called on the sync's thread; shown on this one. "Sent" is news for a few seconds; a wait
    // stays until it ends.
    classSync_ = std::make_unique<ClassSync>(
        classSettings_, std::move(source), [this](const SyncReport& report) {
            const QString text = syncStatusText(report);
            const bool sent = report.state == SyncState::Sent && report.waiting == 0;
            QMetaObject::invokeMethod(
                this,
                [this, text, sent] {
                    guard([&] {
                        if (sent)
                            presenter_->showClassSyncFor(text, sentNewsMs);
                        else
                            presenter_->showClassSync(text);
                    });
                },
                Qt::QueuedConnection);
        });
    // The stage has not changed since the last lesson sent it: start-up reads no course.
    refreshClassInfo(false);
}

void MainWindow::refreshClassInfo(bool withStage) {
    if (!classSync_)
        return;
    // The learner's stage, for the teacher's overview.
    struct Stage {
        Learner learner;
        QString summary;
    };
    std::optional<Stage> stage;
    std::error_code ec;
    if (withStage && std::filesystem::exists(progressFile, ec)) {
        const ProgressStore store(progressFile);
        if (const std::optional<Learner> learner = store.currentLearner())
            stage = Stage{*learner, course_->stageSummary(store, *learner, courseLanguage())};
    }
    QThread* thread = QThread::create([this, settings = classSettings_, stage] {
        const ConnectionCheck check = checkConnection(settings);
        if (check.ok() && check.role == ClassRole::Learner && stage && !stage->summary.isEmpty()) {
            try {
                // Before the first result the server may not know the learner yet.
                ClassStore server(settings);
                server.registerLearner(stage->learner.uid, stage->learner.name);
                server.setCourseState(stage->learner.uid, stage->summary);
            } catch (const AppError&) {
                // The next lesson's refresh tries again; the results go their own way.
            }
        }
        QMetaObject::invokeMethod(
            this,
            [this, settings, check] {
                guard([&] {
                    // Answers for settings changed since are of no use.
                    if (!(settings == classSettings_))
                        return;
                    classRole_ = check.role;
                    classAction->setEnabled(check.role == ClassRole::Teacher);
                    if (check.role == ClassRole::Learner && check.targets)
                        course_->setClassTargets(
                            CourseTargets{check.targets->cpm, int(check.targets->accuracy + 0.5)});
                    else
                        course_->setClassTargets(std::nullopt);
                });
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void MainWindow::onClassServer() {
    if (!recordProgressAction->isChecked()) {
        messageBox(
            QStringLiteral("Serwer klasy dostaje wyniki zapisane na tym komputerze: najpierw "
                           "włącz Opcje → Zapisuj postępy."),
            QStringLiteral("Serwer klasy"), MB_ICONINFORMATION);
        return;
    }
    ClassServerDialog dialog(classSettings_, checkConnection, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ClassSettings chosen = dialog.settings();
    ProgressStore(progressFile).setOptions(chosen.toOptions());
    classSettings_ = chosen;
    startClassServer();
}

void MainWindow::onClass() {
    if (classRole_ != ClassRole::Teacher) {
        messageBox(QStringLiteral("Klasę widzi nauczyciel: połącz się z serwerem klasy jako "
                                  "nauczyciel (Opcje → Serwer klasy…)."),
                   QStringLiteral("Klasa"), MB_ICONINFORMATION);
        return;
    }
    openClassWindow();
}

void MainWindow::openClassWindow() {
    // The teacher waits for the class's figures; a server that has gone away says so within the
    // connect timeout, and the window does not open.
    ClassStore store(classSettings_);
    ClassWindow window(keyboardForWindows(), classSettings_.className, classStoreSource(store),
                       this);
    window.exec();
}
