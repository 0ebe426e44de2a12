/*
 * Sets up and inspects the class server's schema over Qt SQL. setUpClassSchema splits the bundled
 * setup script with setupStatements and runs the pieces one by one inside a single transaction,
 * rolling back at the first failure. classSchemaVersionOf reads the highest recorded version, and
 * createClassLoginRole hands role creation to a server-side function. Every failure leaves through
 * throwClassError.
 */
#include "classroom/ClassSchema.h"

#include "classroom/ClassSetupSql.h"
#include "classroom/ClassSql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

namespace {
// The script's statements one by one: the driver reports only the first result of several.
// A semicolon ends a statement outside quotes, dollar quotes and comments.
std::vector<QString> setupStatements(const QString& script) {
    std::vector<QString> statements;
    QString current;
    QString dollarTag;
    QChar quote;
    bool comment = false;
    static const QRegularExpression tagAt(QStringLiteral("\\$([A-Za-z_][A-Za-z_0-9]*)?\\$"));
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        // A line comment runs up to its newline; the comment and that newline are both left out of
        // the statement.
        if (comment) {
            comment = c != QLatin1Char('\n');
            continue;
        }
        if (!dollarTag.isEmpty()) {
            // Inside a dollar-quoted body only the same tag closes it, so semicolons, quotes and
            // dashes there stay text: a body opened with $body$ ends only at the next $body$.
            if (QStringView(script).mid(i).startsWith(dollarTag)) {
                current += dollarTag;
                i += dollarTag.size() - 1;
                dollarTag.clear();
            } else {
                current += c;
            }
            continue;
        }
        if (!quote.isNull()) {
            // A quote ends at the next quote of the same kind; a doubled quote closes and reopens
            // at once, so its text stays inside.
            if (c == quote)
                quote = QChar();
            current += c;
            continue;
        }
        if (c == QLatin1Char('-') && script.mid(i, 2) == QLatin1String("--")) {
            comment = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('$')) {
            // The tag must start right at this dollar: $$ and $fn$ match, while $1 does not, so a
            // positional parameter is copied as plain text.
            const QRegularExpressionMatch tag =
                tagAt.match(script, i, QRegularExpression::NormalMatch,
                            QRegularExpression::AnchorAtOffsetMatchOption);
            if (tag.hasMatch()) {
                dollarTag = tag.captured();
                current += dollarTag;
                i += dollarTag.size() - 1;
                continue;
            }
        } else if (c == QLatin1Char(';')) {
            // Blank pieces are dropped, such as the space after the script's last semicolon.
            if (!current.trimmed().isEmpty())
                statements.push_back(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements.push_back(current.trimmed());
    return statements;
}
} // namespace

void setUpClassSchema(const QSqlDatabase& db) {
    const QString doing = QStringLiteral("zakładanie schematu nie powiodło się");
    // A copy of the handle, because transaction, commit and rollback cannot be called on a const
    // one.
    QSqlDatabase connection = db;
    if (!connection.transaction())
        throwClassError(connection.lastError(), doing);
    for (const QString& statement : setupStatements(QString::fromUtf8(classSetupSql))) {
        QSqlQuery query(connection);
        if (!query.exec(statement)) {
            // The statement's error is kept before the rollback, so the message names the
            // statement that failed.
            const QSqlError error = query.lastError();
            connection.rollback();
            throwClassError(error, doing);
        }
    }
    if (!connection.commit())
        throwClassError(connection.lastError(), doing);
}

int classSchemaVersionOf(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM kalvo.schema_version"))) {
        const QString state = query.lastError().nativeErrorCode();
        // No such table, or no such schema.
        if (state == QLatin1String("42P01") || state == QLatin1String("3F000"))
            return 0;
        throwClassError(query.lastError(), QStringLiteral("nie można odczytać wersji schematu"));
    }
    // An aggregate always yields exactly one row, and coalesce turns an empty table into 0.
    query.next();
    return query.value(0).toInt();
}

void createClassLoginRole(const QSqlDatabase& db, const QString& roleName, ClassRole role) {
    const QString doing = QStringLiteral("nie można założyć użytkownika %1").arg(roleName);
    QSqlQuery query = preparedClassQuery(db, "SELECT kalvo.create_login_role(?, ?)", doing);
    query.addBindValue(roleName);
    // The person is put in kalvo_teacher or kalvo_learner; everything else is done by
    // kalvo.create_login_role on the server.
    query.addBindValue(role == ClassRole::Teacher ? QStringLiteral("kalvo_teacher")
                                                  : QStringLiteral("kalvo_learner"));
    runClassQuery(query, doing);
}
