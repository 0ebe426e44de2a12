// Notices found while a command goes on, shown at once through the window's hook.
#pragma once

#include "datafiles/DataFileReader.h"
#include "keyboard/LayoutFile.h"
#include "platform/Notice.h"

// Without a hook (no window) the notice is dropped.
void notify(const Notice& notice);

// The value a reader found; its notice, if any, shown first.
template <class T>
T reported(FileContents<T> read) {
    if (read.notice)
        notify(*read.notice);
    return std::move(read.value);
}

// Shows what loading a layout found, then raises the error that ended it, if any.
void reportLayoutLoad(const LayoutLoad& load);
