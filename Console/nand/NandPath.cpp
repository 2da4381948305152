/*
 * Turns storage paths into canonical absolute ones and maps them under the host root. Names that
 * begin with a dot are refused, and so is any existing symbolic link on the way. CanonicalPath
 * works on the text alone; HostPath then walks the canonical names on the host.
 */
#include "Console/nand/NandPath.h"

#include "Console/nand/NAND.h"
#include "Console/os/OSReport.h"

#include <cstring>
#include <sys/stat.h>

namespace nand {

s32 CanonicalPath(const char* path, std::string_view currentDir, std::string& canonical) {
    if (path == nullptr || std::strlen(path) >= NAND_MAX_PATH) {
        return NAND_RESULT_INVALID;
    }
    const std::string_view text(path);
    // Relative paths are joined to currentDir. The added slash means doubled or trailing slashes
    // only yield empty names, which are dropped.
    std::string joined = text.starts_with('/') ? std::string() : std::string(currentDir);
    joined += '/';
    joined += text;
    canonical.clear();
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string_view name(joined.data() + start, end - start);
        if (name.starts_with('.')) {
            OSReport("NAND: the path %s is refused (a name starts with \".\")\n", path);
            return NAND_RESULT_INVALID;
        }
        if (!name.empty()) {
            canonical += '/';
            canonical += name;
        }
        start = end + 1;
    }
    if (canonical.empty()) {
        canonical.push_back('/');
    }
    // Joining can push a short relative path past the limit: a 40-character current directory and
    // a 30-character name give 71 characters, which is refused.
    return canonical.size() < NAND_MAX_PATH ? NAND_RESULT_OK : NAND_RESULT_INVALID;
}

s32 HostPath(const std::string& root, const std::string& canonical, std::string& hostPath) {
    hostPath = root;
    bool exists = true;
    // Starts at 1 to skip the leading slash, so "/" alone adds nothing and maps to root itself.
    std::size_t start = 1;
    while (start < canonical.size()) {
        std::size_t end = canonical.find('/', start);
        if (end == std::string::npos) {
            end = canonical.size();
        }
        hostPath += '/';
        hostPath.append(canonical, start, end - start);
        struct stat status {};
        // Below a missing name nothing exists, so nothing there can be a link.
        exists = exists && lstat(hostPath.c_str(), &status) == 0;
        if (exists && S_ISLNK(status.st_mode)) {
            OSReport("NAND: the path %s is refused (it passes a symbolic link)\n", canonical.c_str());
            return NAND_RESULT_ACCESS;
        }
        start = end + 1;
    }
    return NAND_RESULT_OK;
}

}  // namespace nand
