/*
 * Checks that sendScreenUpdatesOverTheSocket sets QT_XCB_NO_MITSHM to "1" only when the variable
 * is unset, and leaves any value already there untouched, an empty one included. The test then
 * puts the variable back as it found it.
 */
#include "platform/ScreenUpdates.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// Shared memory is turned off for the program, unless the user's environment says otherwise.
TEST(ScreenUpdates, TurnSharedMemoryOffUnlessTheUserChose) {
    struct Case {
        const char* before; // nullptr: not set
        const char* after;
    } cases[] = {{nullptr, "1"}, {"0", "0"}, {"", ""}};
    // Both the value and whether the variable was set are saved, because an unset variable and an
    // empty one are told apart here, and the restore below must recreate whichever it was.
    const QByteArray saved = qgetenv("QT_XCB_NO_MITSHM");
    const bool wasSet = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    for (const Case& c : cases) {
        if (c.before)
            qputenv("QT_XCB_NO_MITSHM", c.before);
        else
            qunsetenv("QT_XCB_NO_MITSHM");
        sendScreenUpdatesOverTheSocket();
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
            << (c.before ? c.before : "unset");
        EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), QByteArray(c.after))
            << (c.before ? c.before : "unset");
    }
    // Restoring keeps this test's changes to the process environment away from later tests.
    if (wasSet)
        qputenv("QT_XCB_NO_MITSHM", saved);
    else
        qunsetenv("QT_XCB_NO_MITSHM");
}

} // namespace
