// The SQL that keeps every reading to the current learner's results.
#pragma once

// The current learner's id, or NULL while there is none: compared with IS, it also picks the
// results recorded before the first learner was made.
inline constexpr const char* currentLearnerId =
    "(SELECT id FROM learners WHERE id ="
    " (SELECT CAST(value AS INTEGER) FROM settings WHERE name = 'learner.current'))";
