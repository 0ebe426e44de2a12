/*
 * Answers a connection test with one ConnectionCheck rather than an exception. checkConnection
 * validates the port, opens a ClassStore, then reads the login's group roles and the schema's
 * version, and for a learner also the class's targets. Failures while opening are sorted by
 * openFailure from the words in the server's message, and later failures are sorted by the
 * exception's type. Each problem comes with a Polish message saying what to check.
 */
#include "classroom/ConnectionCheck.h"

#include "classroom/ClassSql.h"

#include <QSqlQuery>
#include <QVariant>
#include <memory>

namespace {
// What libpq and the server say when the login is refused or the database is not there, in
// English and in libpq's Polish.
bool saysAny(const QString& text, std::initializer_list<const char*> words) {
    // Matching ignores case and stops at the first word found.
    for (const char* w : words)
        if (text.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

ConnectionCheck problemOf(ConnectionProblem problem, const QString& message) {
    ConnectionCheck check;
    check.problem = problem;
    check.message = message;
    return check;
}

// With no user in the settings, the name shown comes from PGUSER in the environment, else from
// USER.
QString whoOf(const ClassSettings& s) {
    return s.user.isEmpty() ? qEnvironmentVariable("PGUSER", qEnvironmentVariable("USER")) : s.user;
}

ConnectionCheck openFailure(const ClassSettings& settings, const ClassServerError& e) {
    const QString text = e.message();
    // This test runs first and needs both parts, so a message about a missing database is not
    // taken for a refused login. Anything matching neither test is reported as unreachable.
    if (saysAny(text, {"database \"", "baza danych \""}) &&
        saysAny(text, {"does not exist", "nie istnieje"}))
        return problemOf(
            ConnectionProblem::DatabaseMissing,
            QStringLiteral("Na serwerze klasy nie ma takiej bazy danych. %1").arg(text));
    if (saysAny(text, {"authentication failed", "uwierzytelni", "password", "hasł", "role \"",
                       "rola \""}))
        return problemOf(ConnectionProblem::LoginRefused,
                         QStringLiteral("Serwer klasy nie przyjął logowania użytkownika %1 "
                                        "(sprawdź nazwę użytkownika i hasło w ~/.pgpass). %2")
                             .arg(whoOf(settings), text));
    return problemOf(ConnectionProblem::Unreachable,
                     QStringLiteral("Nie można połączyć się z serwerem klasy. %1").arg(text));
}
} // namespace

ConnectionCheck checkConnection(const ClassSettings& settings) {
    bool portOk = true;
    // An empty port is allowed and left to the connection's default. Otherwise it must be a whole
    // number from 1 to 65535, so "0", "65536" or "80a" stop here before any connection is tried.
    if (!settings.port.isEmpty()) {
        const int port = settings.port.toInt(&portOk);
        portOk = portOk && port > 0 && port < 65536;
    }
    if (!portOk)
        return problemOf(ConnectionProblem::Unreachable,
                         QStringLiteral("Port serwera klasy musi być liczbą od 1 do 65535, a nie "
                                        "„%1”.")
                             .arg(settings.port));
    // The store is made in a try of its own so that only errors while connecting are sorted by
    // their words; later errors go to the handlers at the end.
    std::unique_ptr<ClassStore> store;
    try {
        store = std::make_unique<ClassStore>(settings);
    } catch (const ClassServerError& e) {
        return openFailure(settings, e);
    }
    try {
        const QSqlDatabase db = store->database();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // pg_has_role raises when a named role does not exist, so a server without the group roles
        // fails here rather than answering false. SQLSTATE 42704 (undefined_object) marks that
        // case.
        if (!query.exec(QStringLiteral(
                "SELECT session_user, pg_has_role(session_user, 'kalvo_teacher', 'MEMBER'),"
                " pg_has_role(session_user, 'kalvo_learner', 'MEMBER')"))) {
            // The group roles are made with the schema.
            if (query.lastError().nativeErrorCode() == QLatin1String("42704"))
                return problemOf(ConnectionProblem::SchemaMissing,
                                 QStringLiteral("Na serwerze klasy nie założono jeszcze "
                                                "schematu Kalvo (plik class-setup.sql)."));
            throwClassError(query.lastError(), QStringLiteral("nie można sprawdzić roli"));
        }
        // A SELECT without FROM yields exactly one row, so next() lands on it. finish() then frees
        // the query before the schema version is read on the same connection.
        query.next();
        const QString who = query.value(0).toString();
        const bool teacher = query.value(1).toBool();
        const bool learner = query.value(2).toBool();
        query.finish();
        // A login holding both roles counts as a teacher below.
        if (!teacher && !learner)
            return problemOf(ConnectionProblem::NotAClassRole,
                             QStringLiteral("Użytkownik %1 nie jest na serwerze klasy ani uczniem "
                                            "(kalvo_learner), ani nauczycielem (kalvo_teacher).")
                                 .arg(who));
        const int version = classSchemaVersionOf(db);
        // Version 0 means no schema was found. A version older than classSchemaVersion passes this
        // check.
        if (version == 0)
            return problemOf(ConnectionProblem::SchemaMissing,
                             QStringLiteral("Na serwerze klasy nie założono jeszcze schematu "
                                            "Kalvo (plik class-setup.sql)."));
        if (version > classSchemaVersion)
            return problemOf(ConnectionProblem::SchemaTooNew,
                             QStringLiteral("Schemat Kalvo na serwerze klasy ma wersję %1, a ten "
                                            "program zna najwyżej wersję %2. Zaktualizuj program.")
                                 .arg(version)
                                 .arg(classSchemaVersion));
        ConnectionCheck check;
        check.role = teacher ? ClassRole::Teacher : ClassRole::Learner;
        if (teacher) {
            check.message = QStringLiteral("Połączono jako nauczyciel %1.").arg(who);
            return check;
        }
        // Only a learner's check reads the targets of the settings' class; a teacher's check has
        // already returned without them.
        check.targets = store->classTargets();
        if (check.targets)
            check.message = QStringLiteral("Połączono jako uczeń %1. Klasa „%2”: cel %3 znaków "
                                           "na minutę, dokładność %4%.")
                                .arg(who, settings.className)
                                .arg(check.targets->cpm)
                                .arg(check.targets->accuracy);
        else
            check.message = QStringLiteral("Połączono jako uczeń %1. Nauczyciel nie ustalił "
                                           "jeszcze celów klasy „%2”.")
                                .arg(who, settings.className);
        return check;
    } catch (const ClassUnreachable& e) {
        // Losing the server after the connection was open is still Unreachable, with its own
        // message. Any other error becomes Other with the exception's text.
        return problemOf(
            ConnectionProblem::Unreachable,
            QStringLiteral("Połączenie z serwerem klasy zostało przerwane. %1").arg(e.message()));
    } catch (const std::exception& e) {
        return problemOf(ConnectionProblem::Other, QString::fromUtf8(e.what()));
    }
}
