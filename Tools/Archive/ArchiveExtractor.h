#pragma once
#include "Tools/Archive/ArchiveReader.h"

#include <filesystem>
#include <string>

// Writes every entry of an archive below a target folder. Nothing may land outside it: all
// names are checked before the first file is written (absolute paths, "." and ".."
// components and control characters are refused, backslashes count as delimiters), every
// created folder must resolve inside the target, and existing files or links are never
// overwritten.
class ArchiveExtractor {
public:
    static bool Extract(const ArchiveReader& reader, const std::filesystem::path& target,
                        std::string& error);
};
