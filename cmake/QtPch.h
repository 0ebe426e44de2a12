// Precompiled for the widgets, the windows and the app: Qt Widgets and the standard headers.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
