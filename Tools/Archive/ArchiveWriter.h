#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Builds a data archive in memory and writes it out. Entries are added from memory or from
// files, each stored plain or as a zlib stream; Build lays out the header, the folder
// names, the hash-sorted records and the data section (see ArchiveFormat.h for the layout
// and the alignment this writer adds).
//
// Paths are normalised as the game looks them up ("/" as the delimiter, runs collapsed) and
// keep their case; two paths the game would not tell apart (they differ only in letter
// case or delimiter) are refused, as the game would only ever find the first.
class ArchiveWriter {
public:
    enum class Storage {
        Plain,       // the bytes as they are
        Compressed,  // always a zlib stream, even when it is longer
        Smallest,    // a zlib stream only when it is shorter than the bytes
    };

    void SetTitle(std::string_view newTitle);

    bool AddEntry(std::string_view path, std::span<const std::uint8_t> bytes, Storage storage,
                  std::string& error);
    bool AddFile(std::string_view path, const std::filesystem::path& source, Storage storage,
                 std::string& error);

    std::size_t EntryCount() const { return entries.size(); }

    bool Build(std::vector<std::uint8_t>& archive, std::string& error) const;
    bool WriteFile(const std::filesystem::path& destination, std::string& error) const;

private:
    struct Entry {
        std::string folder;
        std::string name;
        std::uint32_t hash;
        std::vector<std::uint8_t> stored;
        std::uint32_t uncompressedLength;
        bool compressed;
    };

    struct Layout;

    static bool Store(Entry& entry, std::span<const std::uint8_t> bytes, Storage storage,
                      std::string& error);
    std::vector<const Entry*> SortedEntries() const;
    bool Plan(const std::vector<const Entry*>& sorted, Layout& layout, std::string& error) const;
    void WriteHeader(const Layout& layout, std::uint8_t* bytes) const;
    void WriteEntries(const std::vector<const Entry*>& sorted, const Layout& layout,
                      std::uint8_t* bytes) const;

    std::string title;
    std::vector<Entry> entries;
    std::set<std::string> lookupKeys;
};
