#pragma once
#include "Tools/Archive/ArchiveWriter.h"

#include <filesystem>
#include <string>

// Adds every file below a folder to an archive, named by its path relative to the folder
// with "/" as the delimiter. Symbolic links to files are packed as the file they point to;
// links to folders are refused rather than followed, so a link cannot pull in (or loop
// through) files from outside the folder.
class FolderPacker {
public:
    static bool Pack(const std::filesystem::path& folder, ArchiveWriter& writer,
                     ArchiveWriter::Storage storage, std::string& error);
};
