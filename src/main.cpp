// Program entry: the application, its title and the main window.
#include "app/TForm1.h"
#include "platform/Guard.h"
#include "windows/ProgramTitle.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program speaks Polish whatever the system's language: Qt's own dialogs and buttons too.
    QTranslator qtPolish;
    if (qtPolish.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtPolish);
    // The title goes to the error display only: as Qt's display name it would be appended to
    // the caption of every box ("Error — Kalvo 1.3").
    setApplicationTitle(programTitle());
    guard([] {
        // Created hidden; FormCreate runs here.
        auto form = std::make_unique<TForm1>();
        form->show();
        QApplication::exec();
    });
    return 0;
}
