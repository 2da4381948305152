// Writes the seed archives of the archive fuzzer into the folder given as the argument:
// small archives that reach every path of the reader (plain and compressed entries, folders
// and the root, an empty entry, two paths with one hash, text lines, no entries at all, and
// the bare format without the writer's padding).
//
//   ArchiveSeeds Fuzz/corpus/archive

#include "Console/os/ByteOrder.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Archive/PathHash.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Storage = ArchiveWriter::Storage;

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Text(std::size_t length) {
    static const char* const words[] = {"snow ", "ice\n", "sled ", "bob\r\n"};
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += words[(i * 7 + i / 3) % 4];
    }
    text.resize(length);
    return ToBytes(text);
}

bool Write(const std::filesystem::path& folder, const char* name, const ArchiveWriter& writer) {
    std::string error;
    if (!writer.WriteFile(folder / name, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return false;
    }
    return true;
}

bool Add(ArchiveWriter& writer, const std::string& path, const Bytes& bytes, Storage storage) {
    std::string error;
    if (!writer.AddEntry(path, bytes, storage, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// One plain entry in the root, no padding anywhere: the data section starts on an odd
// offset.
Bytes Unpadded() {
    const std::string name = "odd.txt";
    const std::string data = "unaligned\nbytes";
    const std::uint32_t stride = 24 + static_cast<std::uint32_t>(name.size()) + 1;
    Bytes bytes(64 + 1 + stride, 0);
    WriteBig32(&bytes[0], 0xD2F17E00u);
    WriteBig32(&bytes[36], 1);
    WriteBig32(&bytes[44], stride);
    WriteBig32(&bytes[48], stride);
    WriteBig32(&bytes[52], 1);
    const std::size_t record = 65;
    WriteBig32(&bytes[record], PathHash::Of(name));
    WriteBig32(&bytes[record + 12], static_cast<std::uint32_t>(data.size()));
    WriteBig32(&bytes[record + 16], static_cast<std::uint32_t>(data.size()));
    std::copy(name.begin(), name.end(), bytes.begin() + record + 24);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ArchiveSeeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;

    ArchiveWriter mixed;
    ok &= Add(mixed, "data/plain.txt", Text(300), Storage::Plain);
    ok &= Add(mixed, "Data/Sub/packed.txt", Text(2000), Storage::Compressed);
    ok &= Add(mixed, "root.txt", ToBytes("ab\ncd\r\nef\n\ngh"), Storage::Compressed);
    ok &= Add(mixed, "data/empty.bin", {}, Storage::Compressed);
    ok &= Write(folder, "mixed.dat", mixed);

    ArchiveWriter colliding;
    const std::string first = "a/x.txt";
    const std::optional<std::string> second = PathHash::FindCollision(first);
    ok &= second.has_value();
    ok &= Add(colliding, first, ToBytes("first"), Storage::Plain);
    ok &= Add(colliding, second.value_or("a/y.txt"), Text(100), Storage::Compressed);
    ok &= Write(folder, "colliding.dat", colliding);

    ArchiveWriter empty;
    ok &= Write(folder, "empty.dat", empty);

    ArchiveWriter packed;
    ok &= Add(packed, "t.txt", Text(3000), Storage::Compressed);
    ok &= Write(folder, "packed.dat", packed);

    const Bytes unpadded = Unpadded();
    std::ofstream(folder / "unpadded.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(unpadded.data()),
               static_cast<std::streamsize>(unpadded.size()));
    return ok ? 0 : 1;
}
