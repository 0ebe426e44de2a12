// The main window's handlers of the learner's history: the recording switch, its deletion, the
// history and heat-map windows and the weak-keys drill.
#include "app/TForm1.h"
#include "exercise/ExerciseState.h"
#include "keyboard/LayoutFile.h"
#include "platform/MessageBox.h"
#include "progress/ProgressFile.h"
#include "progress/ProgressStore.h"
#include "progress/WeakKeys.h"
#include "windows/HeatMapWindow.h"
#include "windows/HistoryWindow.h"

#include <QAction>
#include <system_error>

namespace {
// The windows need a history to show; without one the learner is told how to start one.
bool historyToShow(const std::filesystem::path& file, const QString& caption) {
    if (hasHistory(file))
        return true;
    messageBox(noHistoryMessage(), caption, MB_ICONINFORMATION);
    return false;
}
} // namespace

void TForm1::connectProgressHandlers() {
    connectItem(Zapisujpostepy1, &TForm1::Zapisujpostepy1Click);
    connectItem(Usunpostepy1, &TForm1::Usunpostepy1Click);
    connectItem(Historiawynikow1, &TForm1::Historiawynikow1Click);
    connectItem(Mapabledow1, &TForm1::Mapabledow1Click);
    connectExercise(Slabeklawisze1, &TForm1::Slabeklawisze1Click);
}

std::optional<QString> TForm1::followProgressFile() {
    const RecordingSwitch recording = readRecordingSwitch(progressFile);
    Zapisujpostepy1->setChecked(recording.on);
    if (!recording.on) {
        state.recordOutcome = nullptr;
        return recording.problem;
    }
    state.recordOutcome = [file = progressFile](const ExerciseOutcome& outcome) {
        return recordOutcome(file, outcome, QDateTime::currentDateTime());
    };
    return std::nullopt;
}

void TForm1::Zapisujpostepy1Click() {
    const std::optional<QString> turned = Zapisujpostepy1->isChecked()
                                              ? turnRecordingOff(progressFile)
                                              : turnRecordingOn(progressFile);
    // The mark follows the file first; the file's own complaint would only repeat the turn's.
    const std::optional<QString> followed = followProgressFile();
    if (const std::optional<QString> problem = turned ? turned : followed)
        showException(*problem);
}

void TForm1::Usunpostepy1Click() {
    const QString caption = QStringLiteral("Usuń zapisane postępy");
    std::error_code ec;
    if (!std::filesystem::exists(progressFile, ec)) {
        messageBox(QStringLiteral("Nie ma zapisanych postępów."), caption, MB_ICONINFORMATION);
        return;
    }
    if (!confirmBox(QStringLiteral("Usunąć całą zapisaną historię wyników? Tego nie można "
                                   "cofnąć."),
                    caption))
        return;
    deleteProgress(progressFile);
    followProgressFile();
}

void TForm1::Historiawynikow1Click() {
    if (!historyToShow(progressFile, QStringLiteral("Historia wyników")))
        return;
    HistoryWindow window(ProgressStore(progressFile).results(), this);
    window.exec();
}

void TForm1::Mapabledow1Click() {
    if (!historyToShow(progressFile, QStringLiteral("Mapa błędów")))
        return;
    keyb keyboard;
    if (state.keyboard)
        keyboard = *state.keyboard;
    else
        loadKeyboardLayout(keyboard, state.keyboardPath);
    HeatMapWindow window(
        std::move(keyboard),
        [file = progressFile](int lastExercises) {
            return ProgressStore(file).keySummaries(lastExercises);
        },
        this);
    window.exec();
}

void TForm1::Slabeklawisze1Click() {
    startWeakKeysExercise(progressFile, state.dictionaryPath);
}
