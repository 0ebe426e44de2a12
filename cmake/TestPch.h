// Precompiled for every test program: GoogleTest, Qt's test and widget headers.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
