// The history file's schema, one step per version, applied in order inside a transaction.
#pragma once

#include <QSqlDatabase>

// The statements that take a database from `version - 1` to `version` (version ≥ 1).
const char* const* migrationSteps(int version);
// Brings db from its PRAGMA user_version to progressSchemaVersion; raises AppError on failure.
void migrateProgress(QSqlDatabase& db, const QString& fileName);
