/*
 * Resolves disc paths to canonical host paths of regular files under the disc root and numbers
 * them. Resolve splits the path into names and Descend walks them from the root. For each name,
 * Twins gives the case-folded matches from a cached listing, Enter steps into each one, and
 * SearchTwins picks the exact spelling or a single unambiguous match. Listings are cached per
 * directory with their modification time and read again once when a lookup misses. SetRoot,
 * HasRoot, Entrynum and EntryPath take the mutex; the private helpers use the caches without
 * taking it, so they must run under it.
 */
#include "Console/dvd/DvdPath.h"

#include "Console/os/OSFatal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace dvd {
namespace {

// Only ASCII A–Z fold; other bytes, such as those of UTF-8 names, must match exactly.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

HostString Folded(std::string_view name) {
    HostString folded(name);
    for (char& c : folded) {
        c = FoldCase(c);
    }
    return folded;
}

// A slash is added only when missing, so the root "/" joined with "a" gives "/a", not "//a".
HostString Join(const HostString& directory, std::string_view name) {
    HostString path(directory);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

bool Canonical(const char* hostPath, HostString& canonical) {
    // With a null buffer realpath mallocs the result, which is freed once copied. It fails for
    // missing paths and resolves links, "." and "..".
    char* resolved = realpath(hostPath, nullptr);
    if (resolved == nullptr) {
        return false;
    }
    canonical = resolved;
    std::free(resolved);
    return true;
}

bool StatMode(const HostString& path, mode_t& mode) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    mode = info.st_mode;
    return true;
}

bool IsDirectory(const HostString& path) {
    mode_t mode = 0;
    return StatMode(path, mode) && S_ISDIR(mode);
}

bool IsRegularFile(const HostString& path) {
    mode_t mode = 0;
    return StatMode(path, mode) && S_ISREG(mode);
}

bool ModifiedTime(const HostString& path, timespec& modified) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    modified = info.st_mtim;
    return true;
}

// Both fields are compared, so changes within the same second still count.
bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct DirCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

void ReportRefused(std::string_view discPath, const char* reason) {
    OSReport("DVD: refused \"%.*s\": %s\n", static_cast<int>(discPath.size()), discPath.data(),
             reason);
}

}  // namespace

bool SplitDiscPath(std::string_view path, HostVector<HostString>& names) {
    names.clear();
    std::size_t start = 0;
    // The loop runs while start <= size, so the name after the last separator is taken too. For
    // example "a\..\b/./c" gives "b","c", while "../x" fails. A leading "/" only yields an empty
    // name, which is dropped.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view name = path.substr(start, end - start);
        if (name == "..") {
            if (names.empty()) {
                return false;
            }
            names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return true;
}

DiscTree& DiscTree::Get() {
    static Immortal<DiscTree> tree;
    return tree.Get();
}

bool DiscTree::SetRoot(const char* hostPath) {
    HostString canonical;
    // Read and search permission are both needed to list the root and to pass through it.
    const bool usable = hostPath != nullptr && *hostPath != '\0' &&
                        Canonical(hostPath, canonical) && IsDirectory(canonical) &&
                        access(canonical.c_str(), R_OK | X_OK) == 0;
    // The host checks run before the lock; only the change of state is guarded.
    std::lock_guard<std::mutex> guard(lock);
    root = usable ? canonical : HostString();
    // The new generation invalidates earlier entry numbers. Entries stay, so a number is never
    // reused, while the path map and listings are cleared, so a file reached again under the new
    // root gets a fresh number.
    ++generation;
    listings.clear();
    entryByHostPath.clear();
    return usable;
}

bool DiscTree::HasRoot() {
    std::lock_guard<std::mutex> guard(lock);
    return !root.empty();
}

s32 DiscTree::Entrynum(std::string_view discPath) {
    std::lock_guard<std::mutex> guard(lock);
    HostString hostPath;
    if (Resolve(discPath, hostPath) != Lookup::Found) {
        return -1;
    }
    // The key is the canonical host path, so differently spelled paths to one file share an entry
    // number.
    const auto known = entryByHostPath.find(hostPath);
    if (known != entryByHostPath.end()) {
        return known->second;
    }
    // Numbers must fit an s32, and -1 is the failure value.
    if (entries.size() >= static_cast<std::size_t>(INT32_MAX)) {
        return -1;
    }
    const s32 entrynum = static_cast<s32>(entries.size());
    entries.push_back(Entry{hostPath, generation});
    entryByHostPath.emplace(std::move(hostPath), entrynum);
    return entrynum;
}

bool DiscTree::EntryPath(s32 entrynum, HostString& hostPath) {
    std::lock_guard<std::mutex> guard(lock);
    if (entrynum < 0 || static_cast<std::size_t>(entrynum) >= entries.size()) {
        return false;
    }
    const Entry& entry = entries[static_cast<std::size_t>(entrynum)];
    if (root.empty() || entry.generation != generation) {
        return false;
    }
    hostPath = entry.hostPath;
    return true;
}

DiscTree::Lookup DiscTree::Resolve(std::string_view discPath, HostString& hostPath) {
    // Without a root every path is missing, and nothing is reported.
    if (root.empty()) {
        return Lookup::Missing;
    }
    HostVector<HostString> names;
    if (!SplitDiscPath(discPath, names)) {
        ReportRefused(discPath, "it climbs above the disc root");
        return Lookup::Refused;
    }
    // The root itself is no file.
    if (names.empty()) {
        return Lookup::Missing;
    }
    const char* reason = nullptr;
    // Descend needs a canonical directory, and the root is stored canonical.
    const Lookup found = Descend(root, names, 0, hostPath, reason);
    if (found == Lookup::Refused) {
        ReportRefused(discPath, reason);
    }
    return found;
}

// From a canonical directory down the names from index on to the canonical path of the
// regular file they name.
DiscTree::Lookup DiscTree::Descend(const HostString& directory, const HostVector<HostString>& names,
                                   std::size_t index, HostString& hostPath, const char*& reason) {
    if (index == names.size()) {
        // stat follows links, so a link that Enter admitted counts by its target.
        if (!IsRegularFile(directory)) {
            return Lookup::Missing;  // directories are no files
        }
        hostPath = directory;
        return Lookup::Found;
    }
    Lookup found = SearchTwins(directory, Twins(directory, names[index]), names, index, hostPath, reason);
    // The cached listing may predate the file or one of its folders.
    if (found == Lookup::Missing && Relisted(directory)) {
        found = SearchTwins(directory, Twins(directory, names[index]), names, index, hostPath, reason);
    }
    return found;
}

// The console's disc ignores case, so folders whose names differ only in case are one folder
// there: a path must find its file through any of them. The exact spelling answers first;
// else the file must be reached through only one of the twins.
DiscTree::Lookup DiscTree::SearchTwins(const HostString& directory, const HostVector<HostString>& twins,
                                       const HostVector<HostString>& names, std::size_t index,
                                       HostString& hostPath, const char*& reason) {
    // Found once some twin already reached a file, whose path is then in hostPath.
    Lookup result = Lookup::Missing;
    for (const HostString& twin : twins) {
        HostString next;
        HostString file;
        Lookup step = Enter(directory, twin, next, reason);
        if (step == Lookup::Found) {
            step = Descend(next, names, index + 1, file, reason);
        }
        if (step == Lookup::Refused) {
            return step;
        }
        // A later twin reaching the same canonical file as an earlier one is no ambiguity; for
        // example, both "Data" and "data" could be links to one folder.
        if (step == Lookup::Missing || (result == Lookup::Found && file == hostPath)) {
            continue;
        }
        // The exact spelling comes first among the twins, so when it reaches a file it wins at
        // once. For example, a request for "Data" with "Data/x" missing and "DATA/x" present falls
        // through to "DATA", which is then accepted as the only match. Two inexact twins reaching
        // different files are refused.
        if (twin == names[index]) {
            hostPath = std::move(file);
            return Lookup::Found;
        }
        if (result == Lookup::Found) {
            reason = "several names differ from it only in case";
            return Lookup::Refused;
        }
        hostPath = std::move(file);
        result = Lookup::Found;
    }
    return result;
}

// The names of a directory equal to name but for case, the exact one first; none when the
// directory cannot be listed. A copy, as the search below may list the directory again.
HostVector<HostString> DiscTree::Twins(const HostString& directory, const HostString& name) {
    HostVector<HostString> twins;
    const Listing* listing = ListingOf(directory);
    if (listing == nullptr) {
        return twins;
    }
    const auto sameFold = listing->byFoldedName.find(Folded(name));
    if (sameFold == listing->byFoldedName.end()) {
        return twins;
    }
    twins = sameFold->second;
    const auto exact = std::find(twins.begin(), twins.end(), name);
    if (exact != twins.end()) {
        // Rotation moves the exact name to the front and keeps the others in listing order.
        std::rotate(twins.begin(), exact, exact + 1);
    }
    return twins;
}

// One name of a canonical directory to the canonical path of the entry it names.
DiscTree::Lookup DiscTree::Enter(const HostString& directory, const HostString& name, HostString& next,
                                 const char*& reason) const {
    HostString candidate = Join(directory, name);
    struct stat info {};
    // lstat sees the link itself, so links can be checked before they are followed.
    if (lstat(candidate.c_str(), &info) != 0) {
        return Lookup::Missing;
    }
    if (!S_ISLNK(info.st_mode)) {
        // The directory is canonical and a listed name holds no slash, so the joined path is
        // canonical too.
        next = std::move(candidate);
        return Lookup::Found;
    }
    HostString target;
    if (!Canonical(candidate.c_str(), target)) {
        return Lookup::Missing;  // a dangling link
    }
    // The whole chain of links is resolved first, so a link through further links is judged by
    // where it finally leads.
    if (!Contained(target)) {
        reason = "a symbolic link leads out of the disc root";
        return Lookup::Refused;
    }
    next = std::move(target);
    return Lookup::Found;
}

const DiscTree::Listing* DiscTree::ListingOf(const HostString& directory) {
    const auto cached = listings.find(directory);
    if (cached != listings.end()) {
        return &cached->second;
    }
    timespec modified{};
    // An unlisted directory is listed on first use. A directory that cannot be stat'ed gives no
    // twins, so the lookup ends as missing.
    return ModifiedTime(directory, modified) ? List(directory, modified) : nullptr;
}

// True when the directory changed since it was listed, and was listed again.
bool DiscTree::Relisted(const HostString& directory) {
    const auto cached = listings.find(directory);
    timespec modified{};
    // Only a cached listing whose directory's time changed is read again; otherwise the miss
    // stands.
    if (cached == listings.end() || !ModifiedTime(directory, modified) ||
        SameTime(modified, cached->second.modified)) {
        return false;
    }
    return List(directory, modified) != nullptr;
}

// The time is taken before reading, so a change while reading shows at the next miss.
const DiscTree::Listing* DiscTree::List(const HostString& directory, const timespec& modified) {
    Listing listing;
    listing.modified = modified;
    const std::unique_ptr<DIR, DirCloser> stream(opendir(directory.c_str()));
    if (!stream) {
        return nullptr;
    }
    while (const dirent* entry = readdir(stream.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            // Names sharing a folded form are grouped in readdir order; "." and ".." are skipped
            // so they never match a name.
            listing.byFoldedName[Folded(name)].emplace_back(name);
        }
    }
    // insert_or_assign replaces a stale listing of the same directory.
    const auto stored = listings.insert_or_assign(directory, std::move(listing)).first;
    return &stored->second;
}

bool DiscTree::Contained(const HostString& canonical) const {
    if (canonical == root) {
        return true;
    }
    // The trailing slash keeps a root "/disc" from containing "/discs/x". A root of "/" already
    // ends in one and contains every path.
    const HostString prefix = root.back() == '/' ? root : root + "/";
    return canonical.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace dvd
