// Repeating the last exercise with the same text.
#pragma once

// The restart command (Ctrl+R): the lines of the last started exercise begin anew, paused.
void repeatLesson();
