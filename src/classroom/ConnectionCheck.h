// The answer to "Sprawdź połączenie": what failed, in plain Polish, or who we are on the server.
#pragma once

#include "classroom/ClassSchema.h"
#include "classroom/ClassSettings.h"
#include "classroom/ClassStore.h"

#include <optional>

enum class ConnectionProblem {
    None,
    Unreachable,
    LoginRefused,
    DatabaseMissing,
    SchemaMissing,
    SchemaTooNew,
    NotAClassRole,
    Other,
};

struct ConnectionCheck {
    ConnectionProblem problem = ConnectionProblem::None;
    QString message;
    std::optional<ClassRole> role;
    // The settings' class as its teacher set it; nothing when not set yet.
    std::optional<ClassTargets> targets;

    bool ok() const { return problem == ConnectionProblem::None; }
};

// Connects, reads the schema's version and the login's role, and closes; waits at most the
// connect timeout for an answer. Never raises.
ConnectionCheck checkConnection(const ClassSettings& settings);
