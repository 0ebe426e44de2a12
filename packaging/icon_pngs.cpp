// Writes the program's own icon as the PNG files of the desktop's icon theme, one per size:
// icon_pngs DIR SIZE... makes DIR/SIZExSIZE/apps/kalvo.png.
#include "app/WindowIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    // Runs at build time, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor a session: Qt would warn about the missing runtime folder.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: icon_pngs DIR SIZE...\n", stderr);
        return 2;
    }
    const QIcon icon = keyboardIcon();
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        const QPixmap pixmap = ok && size > 0 ? icon.pixmap(size, size) : QPixmap();
        // The icon is drawn at a few sizes and scaled down between them, never up.
        if (pixmap.width() != size || pixmap.height() != size) {
            std::fprintf(stderr, "icon_pngs: no icon of %s pixels\n", argv[i]);
            return 1;
        }
        const QString dir =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(dir) || !pixmap.save(dir + QStringLiteral("/kalvo.png"), "PNG")) {
            std::fprintf(stderr, "icon_pngs: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
