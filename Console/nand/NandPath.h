#pragma once
#include "Console/os/OSTypes.h"

#include <string>
#include <string_view>

// Storage paths: absolute ones and those relative to the current directory, made canonical.

namespace nand {

// The canonical absolute form of path ("/" and names joined by single "/"), taken from
// currentDir when it does not start with "/". NAND_RESULT_INVALID for a null or overlong path
// and for a name starting with "." (the stand-in's own hidden files, and "." and "..", which
// the storage does not know).
s32 CanonicalPath(const char* path, std::string_view currentDir, std::string& canonical);

// The host path of a canonical storage path under root. NAND_RESULT_ACCESS when an existing
// part of it is a symbolic link, which could lead out of the root.
s32 HostPath(const std::string& root, const std::string& canonical, std::string& hostPath);

}  // namespace nand
