#include "generation/TextFileExercise.h"

#include "datafiles/DataFileReader.h"
#include "datafiles/TextWrap.h"
#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "exercise/Notices.h"
#include "exercise/TextView.h"
#include "generation/ExerciseKinds.h"

void startTextFileExercise(const std::filesystem::path& file) {
    switchOffLitKeys();
    state.running.currentView.reset();
    state.running.idleMs = 0;
    // The text is cut in the buffer it was read into, which then holds the exercise's lines:
    // a file of any size is in memory once.
    startExercise(
        std::make_shared<const ModelLines>(wrapTextInPlace(reported(readTextFileBuffer(file)), 60)),
        textFileKind(file));
}
