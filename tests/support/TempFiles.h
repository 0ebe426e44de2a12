// Files with exact bytes in a temporary folder, for the reader tests.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <string_view>

class TempFiles {
public:
    std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;

private:
    QTemporaryDir dir_;
};

// Number of open file descriptors of this process.
int openDescriptorCount();
