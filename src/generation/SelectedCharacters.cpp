#include "generation/SelectedCharacters.h"

#include "exercise/ExerciseState.h"
#include "generation/LetterExercise.h"
#include "platform/Cp1250.h"
#include "platform/MessageBox.h"

void startSelectedCharactersExercise() {
    QString text;
    if (!inputQuery(QStringLiteral("Selected letters"), QStringLiteral("Wprowadź znaki:"), text))
        return;
    const std::string allowed = toCp1250Dropping(text);
    if (allowed.empty()) {
        messageBox(QStringLiteral("Nie wprowadzono żadnych znaków"), QStringLiteral("Error"),
                   MB_ICONSTOP);
        return;
    }
    startLetterExercise(state.dictionaryPath, allowed);
}
