// The common first steps of every generated exercise.
#pragma once

// The keys lit for the old exercise go dark, the random generator is seeded with the time in
// seconds, the running exercise is discarded and the inactivity time starts from 0.
void prepareExercise();
