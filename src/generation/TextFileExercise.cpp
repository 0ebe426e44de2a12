#include "generation/TextFileExercise.h"

#include "exercise/ExerciseStart.h"
#include "exercise/ExerciseState.h"
#include "datafiles/DataFileReader.h"
#include "datafiles/TextWrap.h"
#include "exercise/TextView.h"

void startTextFileExercise(const std::filesystem::path& file) {
    switchOffLitKeys();
    state.currentView.reset();
    state.idleMs = 0;
    const std::string text = readTextFile(file);
    startExercise(wrapText(text, 60));
}
