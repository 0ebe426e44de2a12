// File paths handed to Qt and taken from Qt, in the file system's own encoding, so that any
// file name survives the trip.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>

inline QString toQtPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

inline std::filesystem::path fromQtPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
