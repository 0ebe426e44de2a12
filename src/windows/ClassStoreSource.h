// The class window's source on the class server, for the class of the store's settings.
#pragma once

#include "classroom/ClassStore.h"
#include "windows/ClassWindow.h"

// The store must outlive the source; its errors pass through to the window's handlers.
ClassSource classStoreSource(ClassStore& store);
