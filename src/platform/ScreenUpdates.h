// How the program's drawing reaches an X display.
#pragma once

// Call before the QApplication is made. Screen updates then travel to the X server over its
// socket rather than through shared memory: the program's updates are small (a character, a
// key, the status text), and through shared memory each one ends in a round trip to the server
// for its completion, which costs the GUI thread more than sending a few hundred pixels. A
// setting of the user's own in the environment is left as it is.
void sendScreenUpdatesOverTheSocket();
