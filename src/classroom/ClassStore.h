// The class server's store: one connection of its own, for a learner's client or a teacher's.
#pragma once

#include "classroom/ClassOverview.h"
#include "classroom/ClassResult.h"
#include "classroom/ClassSettings.h"
#include "progress/ProgressStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <vector>

struct ClassTargets {
    bool operator==(const ClassTargets&) const = default;

    int cpm = 0;         // characters per minute, 30 to 1000
    double accuracy = 0; // per cent
};
inline constexpr int classLeastTargetCpm = 30;
inline constexpr int classMostTargetCpm = 1000;

// Every method raises ClassUnreachable when the server cannot be reached and ClassServerError
// for any other failure, each with a message in Polish. Use it on one thread only.
class ClassStore {
public:
    // Connects at once; waits at most classConnectTimeoutS.
    explicit ClassStore(ClassSettings settings);
    ~ClassStore();
    ClassStore(const ClassStore&) = delete;
    ClassStore& operator=(const ClassStore&) = delete;

    const ClassSettings& settings() const { return settings_; }
    QSqlDatabase database() const;

    // ---- A learner's client.
    // Adds the learner to the settings' class under this login, or updates the name and class
    // of one it added before.
    void registerLearner(const QString& learnerUid, const QString& name);
    // Registers the results' learners and sends the results, in one transaction. A result the
    // server holds already is left out, so that sending again does no harm. Returns how many
    // were new.
    std::size_t send(const std::vector<ClassResult>& results);
    // What the teacher set for the settings' class; nothing until the teacher sets it.
    std::optional<ClassTargets> classTargets();
    void setCourseState(const QString& learnerUid, const QString& state);

    // ---- A teacher's client.
    // Outside the allowed range raises ClassServerError without asking the server.
    void setClassTargets(const QString& className, const ClassTargets& targets);
    // One row per learner of the class, by name. now sets where the period begins.
    std::vector<LearnerOverview> classOverview(const QString& className, ClassPeriod period,
                                               const QDateTime& now = QDateTime::currentDateTime());
    // A learner's results, oldest first, numbered from 1.
    std::vector<ResultRow> learnerResults(const QString& learnerUid);
    // The class's presses per expected byte, summed over its learners.
    KeySummaries classKeySummaries(const QString& className, ClassPeriod period,
                                   const QDateTime& now = QDateTime::currentDateTime());
    // One learner's presses per expected byte over the period.
    KeySummaries learnerKeySummaries(const QString& learnerUid, ClassPeriod period,
                                     const QDateTime& now = QDateTime::currentDateTime());

private:
    void registerLearnerInTransaction(const QString& learnerUid, const QString& name);
    // Executes, or rolls back the open transaction and raises.
    void runInTransaction(QSqlQuery& query, const QString& doing);

    ClassSettings settings_;
    QString connection_;
    bool inTransaction_ = false;
};
