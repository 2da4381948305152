/*
 * Dispatches archive-tool's subcommands, given the arguments after the program name, to handlers
 * that each check their own argument count, print usage on a wrong shape, and report failures
 * through Fail. Pack first refuses an output path inside the source folder, then fills an
 * ArchiveWriter from the folder and writes it in one step. List and Extract first load an
 * ArchiveReader, while Hash and Collide only ask PathHash. Results go to out and diagnostics to
 * err, and every handler returns one of the three exit codes below.
 */
#include "Tools/ArchiveTool/ArchiveTool.h"

#include "Tools/Archive/ArchiveExtractor.h"
#include "Tools/Archive/ArchiveReader.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Archive/FolderPacker.h"
#include "Tools/Archive/PathHash.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_MISUSED = 2;

// Pack has already checked that there are three or four arguments, so arguments[3] is in range
// here. No option means Smallest, and an unknown option yields nullopt, which Pack turns into
// usage.
std::optional<ArchiveWriter::Storage> StorageOption(const std::vector<std::string>& arguments) {
    if (arguments.size() == 3) {
        return ArchiveWriter::Storage::Smallest;
    }
    if (arguments[3] == "--store") {
        return ArchiveWriter::Storage::Plain;
    }
    if (arguments[3] == "--compress") {
        return ArchiveWriter::Storage::Compressed;
    }
    return std::nullopt;
}

// Eight lowercase hex digits plus the terminator fill the nine-byte buffer exactly, e.g. 0x1A2B
// becomes "00001a2b".
std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// An archive written into the folder being packed would be packed by the next run.
bool IsInside(const fs::path& folder, const fs::path& file) {
    std::error_code code;
    const fs::path root = fs::weakly_canonical(folder, code);
    // The second resolution is skipped when the first failed, and either failure answers false, so
    // the pack goes on.
    const fs::path target = code ? fs::path{} : fs::weakly_canonical(file, code);
    if (code) {
        return false;
    }
    // weakly_canonical resolves both paths first, so a relative or dotted spelling of the folder
    // still matches. For folder "data" and file "data/sub/out.dat" the result is "sub/out.dat",
    // which is inside; an empty result means no relative path exists and counts as outside, and
    // the folder itself gives "." and counts as inside.
    const fs::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// arguments[0] names the subcommand; a missing or unknown one prints usage and returns exit code
// 2.
int ArchiveTool::Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return Usage();
    }
    const std::string& command = arguments[0];
    if (command == "pack") {
        return Pack(arguments);
    }
    if (command == "list") {
        return List(arguments);
    }
    if (command == "extract") {
        return Extract(arguments);
    }
    if (command == "hash") {
        return Hash(arguments);
    }
    if (command == "collide") {
        return Collide(arguments);
    }
    return Usage();
}

int ArchiveTool::Pack(const std::vector<std::string>& arguments) {
    if (arguments.size() != 3 && arguments.size() != 4) {
        return Usage();
    }
    const std::optional<ArchiveWriter::Storage> storage = StorageOption(arguments);
    if (!storage) {
        return Usage();
    }
    const fs::path folder = arguments[1];
    const fs::path archive = arguments[2];
    if (IsInside(folder, archive)) {
        return Fail("the archive must not be written inside the folder being packed");
    }
    ArchiveWriter writer;
    // The title is the archive's file name without its extension, e.g. "out.dat" gives "out".
    writer.SetTitle(archive.stem().string());
    std::string error;
    // Short-circuiting means the file is written only after every entry was packed. A failure at
    // either step leaves its message in error.
    if (!FolderPacker::Pack(folder, writer, *storage, error) || !writer.WriteFile(archive, error)) {
        return Fail(error);
    }
    out << "packed " << writer.EntryCount() << " entries into " << archive.string() << "\n";
    return EXIT_DONE;
}

int ArchiveTool::List(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        return Usage();
    }
    ArchiveReader reader;
    std::string error;
    if (!reader.LoadFile(arguments[1], error)) {
        return Fail(arguments[1] + ": " + error);
    }
    out << "title \"" << reader.Title() << "\", " << reader.Entries().size() << " entries\n";
    out << "hash     storage  stored     length     path\n";
    for (const ArchiveEntry& entry : reader.Entries()) {
        char numbers[64];
        // The storage name is padded to 8 columns and the stored and unpacked sizes are
        // right-aligned in 10 each; 64 bytes hold two 32-bit numbers with room to spare.
        std::snprintf(numbers, sizeof numbers, "%-8s %10u %10u ",
                      entry.IsCompressed() ? "zlib" : "plain", entry.dataLength,
                      entry.uncompressedLength);
        out << Hex(entry.hash) << " " << numbers << entry.Path() << "\n";
    }
    return EXIT_DONE;
}

int ArchiveTool::Extract(const std::vector<std::string>& arguments) {
    if (arguments.size() != 3) {
        return Usage();
    }
    ArchiveReader reader;
    std::string error;
    if (!reader.LoadFile(arguments[1], error)) {
        return Fail(arguments[1] + ": " + error);
    }
    // Entries are written below the folder given as the third argument.
    if (!ArchiveExtractor::Extract(reader, arguments[2], error)) {
        return Fail(error);
    }
    out << "extracted " << reader.Entries().size() << " entries into " << arguments[2] << "\n";
    return EXIT_DONE;
}

int ArchiveTool::Hash(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        return Usage();
    }
    out << Hex(PathHash::Of(arguments[1])) << "\n";
    return EXIT_DONE;
}

int ArchiveTool::Collide(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        return Usage();
    }
    // Reports the first other path that PathHash finds with the same hash as the given one.
    const std::optional<std::string> other = PathHash::FindCollision(arguments[1]);
    if (!other) {
        return Fail("found no path with the same hash as " + arguments[1]);
    }
    out << *other << "\n";
    return EXIT_DONE;
}

int ArchiveTool::Usage() {
    err << "usage:\n"
           "  archive-tool pack <folder> <out.dat> [--store|--compress]\n"
           "      without an option, entries are compressed where that makes them smaller\n"
           "  archive-tool list <in.dat>\n"
           "  archive-tool extract <in.dat> <folder>\n"
           "  archive-tool hash <path>       the path's hash as the archives store it\n"
           "  archive-tool collide <path>    another path in the same folder with that hash\n";
    return EXIT_MISUSED;
}

// Every runtime failure ends here with exit code 1, while argument mistakes go through Usage and
// exit code 2.
int ArchiveTool::Fail(const std::string& message) {
    err << "archive-tool: " << message << "\n";
    return EXIT_FAILED;
}
