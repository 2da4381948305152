#pragma once
#include "Console/nand/NAND.h"

#include <string>
#include <vector>

// Writing a file's whole new content so that it replaces the old at one stroke.

namespace nand {

// The hidden partial file that stands next to hostPath while its content is written.
std::string PartialPath(const std::string& hostPath);
// Whether a host file name is such a partial file.
bool IsPartialName(const std::string& name);

// Writes content into the partial file, flushes it to the disk, renames it over hostPath and
// flushes the directory. hook (may be null) is asked after every stage; a failure of the
// host or of the hook removes the partial file and leaves hostPath as it was.
// NAND_RESULT_MAXBLOCKS when the host disk is full, NAND_RESULT_UNKNOWN for any other failure
// of the host.
s32 CommitFile(const std::string& hostPath, const std::vector<u8>& content, NANDCommitHook hook);

}  // namespace nand
