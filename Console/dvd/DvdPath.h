#pragma once
#include "Console/dvd/DvdHostMemory.h"
#include "Console/os/OSTypes.h"

#include <cstddef>
#include <ctime>
#include <mutex>
#include <string_view>

// Disc paths to host files under the disc root.

namespace dvd {

// Splits a disc path into names: "\" counts as "/", empty names and "." are dropped, ".."
// drops the name before it. False when ".." would climb above the root.
bool SplitDiscPath(std::string_view path, HostVector<HostString>& names);

class DiscTree {
public:
    static DiscTree& Get();

    bool SetRoot(const char* hostPath);
    bool HasRoot();
    // The entry number of the regular file the path names, -1 when there is none or the
    // path is refused (reported).
    s32 Entrynum(std::string_view discPath);
    // The canonical host path of an entry of the current root.
    bool EntryPath(s32 entrynum, HostString& hostPath);

private:
    enum class Lookup { Found, Missing, Refused };

    struct Listing {
        timespec modified{};
        HostStringMap<HostVector<HostString>> byFoldedName;  // names sharing a folded form
    };
    struct Entry {
        HostString hostPath;
        u32 generation = 0;  // the root it belongs to
    };

    Lookup Resolve(std::string_view discPath, HostString& hostPath);
    Lookup Descend(const HostString& directory, const HostVector<HostString>& names, std::size_t index,
                   HostString& hostPath, const char*& reason);
    Lookup SearchTwins(const HostString& directory, const HostVector<HostString>& twins,
                       const HostVector<HostString>& names, std::size_t index, HostString& hostPath,
                       const char*& reason);
    HostVector<HostString> Twins(const HostString& directory, const HostString& name);
    Lookup Enter(const HostString& directory, const HostString& name, HostString& next,
                 const char*& reason) const;
    const Listing* ListingOf(const HostString& directory);
    bool Relisted(const HostString& directory);
    const Listing* List(const HostString& directory, const timespec& modified);
    bool Contained(const HostString& canonical) const;

    std::mutex lock;
    HostString root;  // canonical; empty while no root is set
    u32 generation = 0;
    HostStringMap<Listing> listings;    // by canonical directory
    HostVector<Entry> entries;          // by entry number, kept across roots
    HostStringMap<s32> entryByHostPath;  // of the current root
};

}  // namespace dvd
