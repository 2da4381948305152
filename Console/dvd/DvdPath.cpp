#include "Console/dvd/DvdPath.h"

#include "Console/os/OSFatal.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace dvd {
namespace {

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

HostString Join(const HostString& directory, std::string_view name) {
    HostString path(directory);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

bool Canonical(const char* hostPath, HostString& canonical) {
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
    const bool usable = hostPath != nullptr && *hostPath != '\0' &&
                        Canonical(hostPath, canonical) && IsDirectory(canonical) &&
                        access(canonical.c_str(), R_OK | X_OK) == 0;
    std::lock_guard<std::mutex> guard(lock);
    root = usable ? canonical : HostString();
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
    const auto known = entryByHostPath.find(hostPath);
    if (known != entryByHostPath.end()) {
        return known->second;
    }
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
    if (root.empty()) {
        return Lookup::Missing;
    }
    HostVector<HostString> names;
    if (!SplitDiscPath(discPath, names)) {
        ReportRefused(discPath, "it climbs above the disc root");
        return Lookup::Refused;
    }
    HostString current = root;
    for (const HostString& name : names) {
        HostString next;
        const char* reason = nullptr;
        const Lookup step = Step(current, name, next, reason);
        if (step == Lookup::Refused) {
            ReportRefused(discPath, reason);
        }
        if (step != Lookup::Found) {
            return step;
        }
        current = std::move(next);
    }
    // The root itself, and directories, are no files.
    if (names.empty() || !IsRegularFile(current)) {
        return Lookup::Missing;
    }
    hostPath = std::move(current);
    return Lookup::Found;
}

// One name down from a canonical directory to the canonical path of the entry it names.
DiscTree::Lookup DiscTree::Step(const HostString& directory, const HostString& name,
                                HostString& next, const char*& reason) {
    const Listing* listing = ListingOf(directory, false);
    if (listing == nullptr) {
        return Lookup::Missing;
    }
    HostString found;
    Lookup match = Match(*listing, name, found);
    if (match == Lookup::Missing) {
        // The cached listing may predate the file.
        listing = ListingOf(directory, true);
        if (listing == nullptr) {
            return Lookup::Missing;
        }
        match = Match(*listing, name, found);
    }
    if (match == Lookup::Refused) {
        reason = "several names differ from it only in case";
        return match;
    }
    if (match == Lookup::Missing) {
        return match;
    }
    HostString candidate = Join(directory, found);
    struct stat info {};
    if (lstat(candidate.c_str(), &info) != 0) {
        return Lookup::Missing;
    }
    if (!S_ISLNK(info.st_mode)) {
        next = std::move(candidate);
        return Lookup::Found;
    }
    HostString target;
    if (!Canonical(candidate.c_str(), target)) {
        return Lookup::Missing;  // a dangling link
    }
    if (!Contained(target)) {
        reason = "a symbolic link leads out of the disc root";
        return Lookup::Refused;
    }
    next = std::move(target);
    return Lookup::Found;
}

// The exact name when the directory has it, else the only one equal but for case.
DiscTree::Lookup DiscTree::Match(const Listing& listing, const HostString& name,
                                 HostString& found) const {
    const auto sameFold = listing.byFoldedName.find(Folded(name));
    if (sameFold == listing.byFoldedName.end()) {
        return Lookup::Missing;
    }
    const HostVector<HostString>& names = sameFold->second;
    for (const HostString& candidate : names) {
        if (candidate == name) {
            found = candidate;
            return Lookup::Found;
        }
    }
    if (names.size() != 1) {
        return Lookup::Refused;
    }
    found = names.front();
    return Lookup::Found;
}

const DiscTree::Listing* DiscTree::ListingOf(const HostString& directory,
                                             bool refreshIfChanged) {
    const auto cached = listings.find(directory);
    if (cached != listings.end() && !refreshIfChanged) {
        return &cached->second;
    }
    // The time is taken before reading, so a change while reading shows at the next miss.
    Listing listing;
    if (!ModifiedTime(directory, listing.modified)) {
        return nullptr;
    }
    if (cached != listings.end() && SameTime(listing.modified, cached->second.modified)) {
        return &cached->second;
    }
    const std::unique_ptr<DIR, DirCloser> stream(opendir(directory.c_str()));
    if (!stream) {
        return nullptr;
    }
    while (const dirent* entry = readdir(stream.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            listing.byFoldedName[Folded(name)].emplace_back(name);
        }
    }
    const auto stored = listings.insert_or_assign(directory, std::move(listing)).first;
    return &stored->second;
}

bool DiscTree::Contained(const HostString& canonical) const {
    if (canonical == root) {
        return true;
    }
    const HostString prefix = root.back() == '/' ? root : root + "/";
    return canonical.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace dvd
