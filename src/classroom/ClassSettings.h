// Where the class server is and whose class this copy of the program belongs to.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <map>

// Empty fields are left to libpq, which takes them from PGHOST, PGPORT, PGDATABASE and PGUSER
// as PostgreSQL's own tools do. The password is never kept here: libpq reads ~/.pgpass or
// PGPASSFILE.
struct ClassSettings {
    bool operator==(const ClassSettings&) const = default;

    QString host;
    QString port;
    QString database;
    QString user;
    QString sslmode;
    QString className;

    // As the program's options keep them: "class/host", "class/port", …
    std::map<QString, QString> toOptions() const;
    static ClassSettings fromOptions(const std::map<QString, QString>& options);
};

// Seconds a connection attempt may take before it counts as unreachable.
inline constexpr int classConnectTimeoutS = 3;

// A QPSQL connection under the given name, set up but not opened.
QSqlDatabase classDatabase(const ClassSettings& settings, const QString& connectionName);
