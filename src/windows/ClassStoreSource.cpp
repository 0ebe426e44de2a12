/*
 * Wraps one store in the five functions the class window calls. The class name is copied once from
 * the store's settings, so the calls that name a class keep using the class set when the source
 * was made.
 */
#include "windows/ClassStoreSource.h"

ClassSource classStoreSource(ClassStore& store) {
    const QString className = store.settings().className;
    return {
        [&store, className](ClassPeriod period) { return store.classOverview(className, period); },
        [&store] { return store.classTargets(); },
        [&store, className](const ClassTargets& targets) {
            store.setClassTargets(className, targets);
        },
        [&store](const QString& learnerUid) { return store.learnerResults(learnerUid); },
        [&store, className](const QString& learnerUid, ClassPeriod period) {
            // An empty uid asks the store for the whole class's key summaries.
            return learnerUid.isEmpty() ? store.classKeySummaries(className, period)
                                        : store.learnerKeySummaries(learnerUid, period);
        }};
}
