/*
 * Passes notices to the window's hook, and turns a layout load into its notices followed by its
 * rethrown error.
 */
#include "exercise/Notices.h"

#include "exercise/ExerciseState.h"

void notify(const Notice& notice) {
    if (state.hooks.notify)
        state.hooks.notify(notice);
}

void reportLayoutLoad(const LayoutLoad& load) {
    for (const Notice& notice : load.notices)
        notify(notice);
    if (load.error)
        std::rethrow_exception(load.error);
}
