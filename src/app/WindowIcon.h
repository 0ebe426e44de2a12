// The main window's icon: rows of blue key caps in perspective.
#pragma once

#include <QIcon>

QIcon keyboardIcon();
