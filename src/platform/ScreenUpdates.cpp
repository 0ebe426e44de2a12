/*
 * Sets QT_XCB_NO_MITSHM to 1 only when it is unset.
 */
#include "platform/ScreenUpdates.h"

#include <QtGlobal>

void sendScreenUpdatesOverTheSocket() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}
