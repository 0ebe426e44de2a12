// Precompiled for every library of the program: the Qt and standard headers most files use.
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
