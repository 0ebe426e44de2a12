/*
 * Converts class settings to and from the program's option map and builds an unopened QPSQL
 * connection from them. Only fields that hold something are passed on, so libpq fills in the rest.
 */
#include "classroom/ClassSettings.h"

#include <QRegularExpression>

namespace {
const QString hostOption = QStringLiteral("class/host");
const QString portOption = QStringLiteral("class/port");
const QString databaseOption = QStringLiteral("class/database");
const QString userOption = QStringLiteral("class/user");
const QString sslmodeOption = QStringLiteral("class/sslmode");
const QString classNameOption = QStringLiteral("class/name");

// A missing option reads as empty, and a present one loses its surrounding blanks, so saving and
// then loading trims the values.
QString optionOf(const std::map<QString, QString>& options, const QString& name) {
    const auto it = options.find(name);
    return it == options.end() ? QString() : it->second.trimmed();
}
} // namespace

std::map<QString, QString> ClassSettings::toOptions() const {
    return {{hostOption, host}, {portOption, port},       {databaseOption, database},
            {userOption, user}, {sslmodeOption, sslmode}, {classNameOption, className}};
}

ClassSettings ClassSettings::fromOptions(const std::map<QString, QString>& options) {
    ClassSettings s;
    s.host = optionOf(options, hostOption);
    s.port = optionOf(options, portOption);
    s.database = optionOf(options, databaseOption);
    s.user = optionOf(options, userOption);
    s.sslmode = optionOf(options, sslmodeOption);
    s.className = optionOf(options, classNameOption);
    return s;
}

QSqlDatabase classDatabase(const ClassSettings& settings, const QString& connectionName) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // A field left unset is one libpq fills from the environment.
    if (!settings.host.isEmpty())
        db.setHostName(settings.host);
    bool portOk = false;
    // Only a port that parses as a number is set: "5432" is set, while "" or "abc" leaves the port
    // to libpq.
    const int port = settings.port.toInt(&portOk);
    if (portOk)
        db.setPort(port);
    if (!settings.database.isEmpty())
        db.setDatabaseName(settings.database);
    if (!settings.user.isEmpty())
        db.setUserName(settings.user);
    // QPSQL takes its options as name=value pairs separated by semicolons; the timeout is
    // classConnectTimeoutS seconds.
    QString options =
        QStringLiteral("connect_timeout=%1;application_name=kalvo").arg(classConnectTimeoutS);
    // The mode's words are letters and hyphens; anything else would reach libpq as more options.
    static const QRegularExpression sslWord(QStringLiteral("^[a-z-]+$"));
    // An empty mode, or one such as "require;host=x", fails the match, and then no sslmode is sent
    // at all.
    if (sslWord.match(settings.sslmode).hasMatch())
        options += QStringLiteral(";sslmode=") + settings.sslmode;
    db.setConnectOptions(options);
    return db;
}
