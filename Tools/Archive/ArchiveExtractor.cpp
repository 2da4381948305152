/*
 * Extracts an archive in two passes. First every entry path is normalised, so a single bad name
 * stops extraction before any file exists. Then, for each entry, its folder is created, resolved
 * through links and checked against the canonical target, and its bytes are read and written to a
 * file that must not exist yet. Extraction stops at the first failing entry with a message naming
 * the path, and files already written stay.
 */
#include "Tools/Archive/ArchiveExtractor.h"

#include "Tools/Archive/ArchivePath.h"
#include "Tools/Archive/HostFile.h"

#include <vector>

namespace fs = std::filesystem;

namespace {

bool RelativePaths(const ArchiveReader& reader, std::vector<std::string>& paths,
                   std::string& error) {
    for (const ArchiveEntry& entry : reader.Entries()) {
        std::string relative;
        if (!ArchivePath::Normalise(entry.Path(), relative, error)) {
            error = "refusing to extract '" + entry.Path() + "': " + error;
            return false;
        }
        paths.push_back(std::move(relative));
    }
    return true;
}

bool Inside(const fs::path& root, const fs::path& candidate) {
    // Both paths are canonical here. An empty relative path means the two are unrelated, and a
    // leading '..' means the candidate lies above the root.
    const fs::path relative = candidate.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// Creates the entry's folders and checks, after links are resolved, that they lie below
// the root: a link already present in the target could otherwise lead outside.
bool PrepareFolder(const fs::path& root, const fs::path& destination, std::string& error) {
    std::error_code code;
    const fs::path parent = destination.parent_path();
    fs::create_directories(parent, code);
    // canonical runs only when creation succeeded, so code holds whichever step failed and the
    // message below reports it.
    const fs::path resolved = code ? fs::path{} : fs::canonical(parent, code);
    if (code) {
        error = "cannot create " + parent.string() + ": " + code.message();
        return false;
    }
    if (resolved != root && !Inside(root, resolved)) {
        error = "refusing to write " + destination.string() + ": its folder leads outside " +
                root.string();
        return false;
    }
    return true;
}

bool WriteNewFile(const fs::path& destination, const std::vector<std::uint8_t>& bytes,
                  std::string& error) {
    std::error_code code;
    // symlink_status does not follow links, so a link counts as present even when its target is
    // missing.
    if (fs::exists(fs::symlink_status(destination, code))) {
        error = "refusing to overwrite " + destination.string();
        return false;
    }
    return HostFile::WriteAll(destination, bytes, error);
}

}  // namespace

bool ArchiveExtractor::Extract(const ArchiveReader& reader, const fs::path& target,
                               std::string& error) {
    std::vector<std::string> paths;
    if (!RelativePaths(reader, paths, error)) {
        return false;
    }
    std::error_code code;
    fs::create_directories(target, code);
    // The root is made canonical so that the canonical folders PrepareFolder produces can be
    // compared with it.
    const fs::path root = code ? fs::path{} : fs::canonical(target, code);
    if (code) {
        error = "cannot create " + target.string() + ": " + code.message();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // The paths keep the reader's entry order, so index i here is entry i for ReadEntry; the byte
    // buffer is reused for every entry.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const fs::path destination = root / fs::path(paths[i]);
        if (!PrepareFolder(root, destination, error) || !reader.ReadEntry(i, bytes, error) ||
            !WriteNewFile(destination, bytes, error)) {
            return false;
        }
    }
    return true;
}
