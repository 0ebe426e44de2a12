// The class server's schema and roles: setting them up and reading their version.
#pragma once

#include <QSqlDatabase>
#include <QString>

// The newest schema this program knows; sql/class-setup.sql brings a database up to it.
inline constexpr int classSchemaVersion = 1;

enum class ClassRole { Learner, Teacher };

// Runs the setup script on an open connection as one transaction: nothing changes when any
// statement fails. Safe to run again. Raises ClassServerError.
void setUpClassSchema(const QSqlDatabase& db);
// The schema's version; 0 when the database has none. Raises ClassServerError.
int classSchemaVersionOf(const QSqlDatabase& db);
// A login role for a person, made a member of the learners' or the teachers' group; an existing
// role only joins the group. Needs the right to create roles.
void createClassLoginRole(const QSqlDatabase& db, const QString& roleName, ClassRole role);
