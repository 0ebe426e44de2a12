/*
 * Builds the history's name for an exercise: the command without accelerator marks plus a short
 * dictionary name, or a text file's name alone.
 */
#include "generation/ExerciseKinds.h"

#include "exercise/ExerciseState.h"
#include "platform/QtPath.h"

QString commandName(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    return name;
}

QString dictionaryName(const std::filesystem::path& dictionary) {
    // Paths compare lexically, so a differently spelled path to a program dictionary falls through
    // to its file name.
    if (dictionary == state.files.polDictPath)
        return QStringLiteral("polski");
    if (dictionary == state.files.angDictPath)
        return QStringLiteral("angielski");
    return toQtPath(dictionary.filename());
}

ExerciseKind wordsKind(const QString& command, const std::filesystem::path& dictionary) {
    return {commandName(command), dictionaryName(dictionary)};
}

ExerciseKind textFileKind(const std::filesystem::path& file) {
    return {toQtPath(file.filename()), {}};
}
