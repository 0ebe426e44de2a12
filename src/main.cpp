// Program entry: the application, its title, the main window and the splash.
#include "app/MainWindow.h"
#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "platform/ScreenUpdates.h"
#include "windows/ProgramTitle.h"
#include "windows/SplashWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

int main(int argc, char** argv) {
    sendScreenUpdatesOverTheSocket();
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
        auto splash = std::make_unique<SplashWindow>();
        // Created hidden; onCreate runs here.
        auto form = std::make_unique<MainWindow>();
        showSplashThen(std::move(splash), *form, 2000);
        QApplication::exec();
    });
    return 0;
}
