// The class sync's source on this computer's history: the results it has not sent, with their
// learners' names, and the marks of what went.
#pragma once

#include "classroom/ClassSync.h"

#include <filesystem>

// Never makes the history: one deleted meanwhile has nothing to send. Results of no learner (or
// of one deleted since) are marked as gone: the server has nobody to keep them for.
SyncSource localSyncSource(const std::filesystem::path& store);
