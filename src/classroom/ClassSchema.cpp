#include "classroom/ClassSchema.h"

#include "classroom/ClassSetupSql.h"
#include "classroom/ClassSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

void setUpClassSchema(const QSqlDatabase& db) {
    // One simple query: the server runs the statements in one implicit transaction.
    runClassStatement(db, classSetupSql, QStringLiteral("zakładanie schematu nie powiodło się"));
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
    query.next();
    return query.value(0).toInt();
}

void createClassLoginRole(const QSqlDatabase& db, const QString& roleName, ClassRole role) {
    const QString doing = QStringLiteral("nie można założyć użytkownika %1").arg(roleName);
    QSqlQuery query = preparedClassQuery(db, "SELECT kalvo.create_login_role(?, ?)", doing);
    query.addBindValue(roleName);
    query.addBindValue(role == ClassRole::Teacher ? QStringLiteral("kalvo_teacher")
                                                  : QStringLiteral("kalvo_learner"));
    runClassQuery(query, doing);
}
