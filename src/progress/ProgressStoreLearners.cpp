// The store's learners: who they are, which one is at the keyboard, and their own settings.
#include "progress/ProgressSql.h"
#include "progress/ProgressStore.h"

#include <QSqlQuery>
#include <QUuid>

using namespace ProgressSql;

namespace {
// The settings row under this name holds the current learner's id as decimal text. currentLearner
// reads it back through CAST(s.value AS INTEGER), and deleteLearner deletes the row by the same
// literal name, so all three must use one spelling.
const QString currentLearnerSetting = QStringLiteral("learner.current");

// Any text is a name, but one the learner could not tell from no name at all.
void checkLearnerName(const QString& name) {
    // Only leading and trailing whitespace is dropped, and only for this test, so " " or a lone
    // tab is refused. The callers go on to bind the name they were given, not its trimmed form.
    if (name.trimmed().isEmpty())
        throw AppError(QStringLiteral("Podaj imię ucznia"));
}

// Expects the columns id, uid and name in that order, as the listing and currentLearner both
// select them.
Learner learnerOf(const QSqlQuery& query) {
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()};
}

void setCurrent(QSqlQuery& query, std::int64_t id, const QString& fileName) {
    prepare(query, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)", fileName);
    query.addBindValue(currentLearnerSetting);
    query.addBindValue(QString::number(id));
    execPrepared(query, fileName);
}
} // namespace

std::vector<Learner> ProgressStore::learners() const {
    QSqlQuery query(db());
    query.setForwardOnly(true);
    exec(query, "SELECT id, uid, name FROM learners ORDER BY id", fileName_);
    std::vector<Learner> all;
    while (query.next())
        all.push_back(learnerOf(query));
    return all;
}

Learner ProgressStore::addLearner(const QString& name) {
    checkLearnerName(name);
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    QSqlQuery query(db);
    // first is true only when the table is empty before this insert, for example a fresh file that
    // holds results recorded without a learner.
    const bool first = intValue(query, "SELECT COUNT(*) FROM learners", fileName_) == 0;
    // The id is set from lastInsertId after the insert. The uid is a fresh random UUID in its
    // 36-character form without braces.
    Learner learner{0, QUuid::createUuid().toString(QUuid::WithoutBraces), name};
    prepare(query, "INSERT INTO learners (uid, name, created_at) VALUES (?, ?, ?)", fileName_);
    query.addBindValue(learner.uid);
    query.addBindValue(textValue(name));
    query.addBindValue(storedTime(QDateTime::currentDateTime()));
    execPrepared(query, fileName_);
    learner.id = query.lastInsertId().toLongLong();
    // What was recorded before there were learners is the first learner's own.
    if (first) {
        // Runs only for the first learner. Later learners leave results recorded without a learner
        // where they are.
        prepare(query, "UPDATE exercises SET learner_id = ? WHERE learner_id IS NULL", fileName_);
        query.addBindValue(qint64(learner.id));
        execPrepared(query, fileName_);
    }
    // INSERT OR REPLACE in setCurrent writes over the previous current-learner row. It commits
    // with the insert, so the learner and the switch to them happen together or not at all.
    setCurrent(query, learner.id, fileName_);
    transaction.commit();
    return learner;
}

void ProgressStore::requireLearner(std::int64_t id) const {
    QSqlQuery query(db());
    prepare(query, "SELECT 1 FROM learners WHERE id = ?", fileName_);
    query.addBindValue(qint64(id));
    execPrepared(query, fileName_);
    if (!query.next())
        throw AppError(QStringLiteral("Nie ma takiego ucznia w pliku postępów %1").arg(fileName_));
}

void ProgressStore::renameLearner(std::int64_t id, const QString& name) {
    checkLearnerName(name);
    requireLearner(id);
    QSqlQuery query(db());
    prepare(query, "UPDATE learners SET name = ? WHERE id = ?", fileName_);
    query.addBindValue(textValue(name));
    query.addBindValue(qint64(id));
    execPrepared(query, fileName_);
}

void ProgressStore::deleteLearner(std::int64_t id) {
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    // Checked after BEGIN, so an unknown id raises before anything is deleted.
    requireLearner(id);
    QSqlQuery query(db);
    // The per-key rows and the settings go with their rows.
    for (const char* sql :
         {"DELETE FROM exercises WHERE learner_id = ?", "DELETE FROM learners WHERE id = ?"}) {
        // One query object serves both statements, each prepared anew and bound with the same id.
        prepare(query, sql, fileName_);
        query.addBindValue(qint64(id));
        execPrepared(query, fileName_);
    }
    // MIN over an empty table still returns one row, holding NULL. oldest is therefore null
    // exactly when no learner is left, and an invalid QVariant from a missing row counts as null
    // too.
    exec(query, "SELECT MIN(id) FROM learners", fileName_);
    const QVariant oldest = query.next() ? query.value(0) : QVariant();
    // currentLearner joins the setting to learners. After the current learner is deleted, the
    // stale row matches nothing and this is empty. Deleting any other learner leaves the current
    // one unchanged.
    const std::optional<Learner> current = currentLearner();
    if (!current) {
        if (oldest.isNull())
            exec(query, "DELETE FROM settings WHERE name = 'learner.current'", fileName_);
        else
            setCurrent(query, oldest.toLongLong(), fileName_);
    }
    transaction.commit();
}

std::optional<Learner> ProgressStore::currentLearner() const {
    QSqlQuery query(db());
    exec(query,
         "SELECT l.id, l.uid, l.name FROM learners l JOIN settings s"
         " ON s.name = 'learner.current' AND l.id = CAST(s.value AS INTEGER)",
         fileName_);
    // There is no row both when the setting is absent and when it names an id that learners no
    // longer holds.
    if (!query.next())
        return std::nullopt;
    return learnerOf(query);
}

void ProgressStore::setCurrentLearner(std::int64_t id) {
    requireLearner(id);
    QSqlQuery query(db());
    setCurrent(query, id, fileName_);
}

std::map<QString, QString> ProgressStore::learnerSettings(std::int64_t id) const {
    // An unknown id raises, while a known learner with no settings gives an empty map.
    requireLearner(id);
    QSqlQuery query(db());
    query.setForwardOnly(true);
    prepare(query, "SELECT name, value FROM learner_settings WHERE learner_id = ?", fileName_);
    query.addBindValue(qint64(id));
    execPrepared(query, fileName_);
    std::map<QString, QString> values;
    while (query.next())
        values[query.value(0).toString()] = query.value(1).toString();
    return values;
}

void ProgressStore::setLearnerSettings(std::int64_t id, const std::map<QString, QString>& values) {
    QSqlDatabase db = this->db();
    Transaction transaction(db, fileName_);
    requireLearner(id);
    writeLearnerSettings(id, values);
    transaction.commit();
}

void ProgressStore::writeLearnerSettings(std::int64_t id,
                                         const std::map<QString, QString>& values) {
    QSqlQuery query(db());
    // The statement is prepared once, and positions 0 to 2 are rebound for each pair. INSERT OR
    // REPLACE overwrites a name already stored and leaves other names untouched; an empty map
    // writes nothing.
    prepare(query,
            "INSERT OR REPLACE INTO learner_settings (learner_id, name, value) VALUES (?, ?, ?)",
            fileName_);
    for (const auto& [name, value] : values) {
        query.bindValue(0, qint64(id));
        query.bindValue(1, textValue(name));
        query.bindValue(2, textValue(value));
        execPrepared(query, fileName_);
    }
}
