// A database of its own on the throwaway server for each test, set up as a teacher would, with
// login roles made for the test.
#pragma once

#include "classroom/ClassSchema.h"
#include "classroom/ClassSql.h"
#include "classroom/ClassStore.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// A result with a few keys; the ą key (0xB9) was typed as a once.
inline ResultRecord classRecord(const QString& uid, const QDateTime& finishedAt, int speed = 200,
                                int typed = 100, int errors = 5, int elapsedMs = 30000) {
    ResultRecord r;
    r.uid = uid;
    r.finishedAt = finishedAt;
    r.kind = QStringLiteral("Lekcja 9: ąęśżźćńłó");
    r.dictionary = QStringLiteral("polski");
    r.typed = typed;
    r.errors = errors;
    r.elapsedMs = elapsedMs;
    r.speed = speed;
    r.wpm = speed / 5;
    r.effective = speed - errors;
    r.grade = QStringLiteral("dobry");
    r.keys = {{'a', 30, 0, 29, 4000, {}},
              {'k', 20, 2, 21, 3000, {{'l', 2}}},
              {0xB9, 9, 1, 10, 2500, {{'a', 1}}}};
    return r;
}

class ClassServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never skipped: the test command runs these beside a server.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PGHOST"))
            << "The class server's tests need a server: run them under scripts/with-postgres.sh";
        static int made = 0;
        // Both locales' runs share the server: names carry the process.
        suffix_ = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        database_ = QStringLiteral("kalvo_test_") + suffix_;
        {
            ClassStore server{ClassSettings{}};
            QSqlQuery create(server.database());
            ASSERT_TRUE(create.exec(QStringLiteral("CREATE DATABASE ") + database_))
                << create.lastError().text().toStdString();
        }
        admin_ = std::make_unique<ClassStore>(settingsAs(QString(), QString()));
        setUpClassSchema(admin_->database());
    }

    // Empty fields come from PGHOST, PGPORT and PGUSER, as with the program's users.
    ClassSettings settingsAs(const QString& user, const QString& className) const {
        ClassSettings s;
        s.database = database_;
        s.user = user;
        s.className = className;
        return s;
    }
    // A new login role in the group, unique to this test.
    QString makeRole(const QString& name, ClassRole role) {
        const QString roleName = name + QLatin1Char('_') + suffix_;
        createClassLoginRole(admin_->database(), roleName, role);
        return roleName;
    }
    std::unique_ptr<ClassStore> storeAs(const QString& user, const QString& className = "4b") {
        return std::make_unique<ClassStore>(settingsAs(user, className));
    }
    // One value the superuser reads.
    QVariant adminValue(const QString& sql) const {
        QSqlQuery q(admin_->database());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        q.next();
        return q.value(0);
    }
    qlonglong adminCount(const QString& sql) const { return adminValue(sql).toLongLong(); }

    QString suffix_;
    QString database_;
    std::unique_ptr<ClassStore> admin_;
};
