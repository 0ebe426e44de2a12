#include "classroom/LocalSyncSource.h"

#include "progress/ProgressStore.h"

#include <map>
#include <system_error>

namespace {
// The results the server has not had, with their learners' names.
std::vector<ClassResult> unsentResults(const std::filesystem::path& file, std::size_t limit) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {};
    ProgressStore store(file, EmptyFile::Refuse);
    std::map<QString, QString> names;
    for (const Learner& l : store.learners())
        names[l.uid] = l.name;
    std::vector<ClassResult> results;
    std::vector<QString> nobodys;
    for (ResultRecord& r : store.unsentRecords(limit)) {
        const auto name = names.find(r.learnerUid);
        if (name == names.end()) {
            // Recorded for no learner, or for one deleted since: the server has no one to
            // keep it for.
            nobodys.push_back(r.uid);
            continue;
        }
        ClassResult result;
        result.learnerUid = r.learnerUid;
        result.learnerName = name->second;
        result.course = r.course;
        result.record = std::move(r);
        results.push_back(std::move(result));
    }
    if (!nobodys.empty() && !names.empty())
        store.markSent(nobodys);
    return results;
}
} // namespace

SyncSource localSyncSource(const std::filesystem::path& store) {
    SyncSource source;
    source.fetchUnsent = [store](std::size_t limit) { return unsentResults(store, limit); };
    source.markSent = [store](const std::vector<QString>& uids) {
        ProgressStore(store, EmptyFile::Refuse).markSent(uids);
    };
    return source;
}
