/*
 * Names the exercise behind a menu item or a text file for the history: the item's caption without
 * its '&' marks, paired with the name of the dictionary its words came from, or with none. Items
 * other than the three fixed object names are looked up in the catalogue by object name; a Polish
 * row names the Polish dictionary, any other row the one now chosen.
 */
#include "app/ExerciseKinds.h"

#include "exercise/ExerciseState.h"
#include "generation/Catalogue.h"
#include "platform/QtPath.h"

#include <stdexcept>

// Paths compare lexically, not as files, so another spelling of a dictionary's path yields just
// its filename.
QString dictionaryName(const std::filesystem::path& dictionary) {
    if (dictionary == state.polDictPath)
        return QStringLiteral("polski");
    if (dictionary == state.angDictPath)
        return QStringLiteral("angielski");
    return toQtPath(dictionary.filename());
}

ExerciseKind exerciseKind(const QAction& item) {
    QString caption = item.text();
    caption.remove(QLatin1Char('&'));
    const QString name = item.objectName();
    if (name == QLatin1String("Everything1"))
        return {caption, dictionaryName(state.polDictPath)};
    if (name == QLatin1String("Everytningenglish1"))
        return {caption, dictionaryName(state.angDictPath)};
    if (name == QLatin1String("Slabeklawisze1"))
        return {caption, dictionaryName(state.dictionaryPath)};
    try {
        const CatalogueRow& row = catalogueRow(name.toStdString());
        const bool polish = row.dictionary == CatalogueDictionary::Polish;
        return {caption, dictionaryName(polish ? state.polDictPath : state.dictionaryPath)};
    } catch (const std::out_of_range&) {
        // Digits and special characters draw no words.
        return {caption, {}};
    }
}

ExerciseKind textFileKind(const std::filesystem::path& file) {
    return {toQtPath(file.filename()), {}};
}
