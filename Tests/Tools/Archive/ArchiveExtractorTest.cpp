/*
 * Checks that a folder packed into an archive unpacks to the same files under every storage
 * choice. It also checks that extraction refuses paths that leave the target, links that lead
 * outside it and files already there, and writes nothing when it refuses. Hostile archives come
 * from ArchiveBytes::Raw, because the writer's own checks would not let such paths in. Each test
 * works inside its own TempFolder.
 */
#include "ArchiveBytes.h"
#include "Tests/Support/TempFolder.h"

#include "Tools/Archive/ArchiveExtractor.h"
#include "Tools/Archive/ArchiveReader.h"
#include "Tools/Archive/ArchiveWriter.h"
#include "Tools/Archive/FolderPacker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Loads raw bytes straight into a reader. A failed load is reported here, but the empty reader is
// still returned, so the calling test goes on and fails on its own checks.
ArchiveReader LoadRaw(const std::vector<ArchiveBytes::RawEntry>& entries) {
    ArchiveReader reader;
    std::string error;
    EXPECT_TRUE(reader.Load(ArchiveBytes::Raw(entries), error)) << error;
    return reader;
}

TEST(ArchiveExtractor, PackedFolderComesBackWhole) {
    const TempFolder temp;
    const fs::path source = temp.Path() / "source";
    // The files cover one at the root, one two folders deep, an empty file, and binary bytes that
    // include a zero, so both empty data and non-text data get tried.
    const std::pair<std::string, std::string> files[] = {
        {"root.txt", "root"},
        {"Common/Settings/x.txt", std::string(4000, 'x')},
        {"Common/empty.bin", ""},
        {"wii/Textures/Snow.tpl", std::string("\0\1\2\3", 4)},
    };
    for (const auto& [name, text] : files) {
        TempFolder::WriteFile(source / name, text);
    }
    // Each storage choice packs, writes and reloads the same source. The target is removed first
    // so that files left by an earlier round do not trip the extractor's refusal to overwrite.
    for (const ArchiveWriter::Storage storage :
         {ArchiveWriter::Storage::Plain, ArchiveWriter::Storage::Compressed,
          ArchiveWriter::Storage::Smallest}) {
        ArchiveWriter writer;
        std::string error;
        ASSERT_TRUE(FolderPacker::Pack(source, writer, storage, error)) << error;
        const fs::path archive = temp.Path() / "out.dat";
        ASSERT_TRUE(writer.WriteFile(archive, error)) << error;

        ArchiveReader reader;
        ASSERT_TRUE(reader.LoadFile(archive, error)) << error;
        const fs::path target = temp.Path() / "target";
        fs::remove_all(target);
        ASSERT_TRUE(ArchiveExtractor::Extract(reader, target, error)) << error;
        for (const auto& [name, text] : files) {
            EXPECT_EQ(TempFolder::ReadFile(target / name), text) << name;
            // Find resolves each name as it was given on disk, which shows the packer stored the
            // folders under those same names.
            EXPECT_TRUE(reader.Find(name).has_value()) << name;
        }
        EXPECT_EQ(reader.Entries().size(), std::size(files));
    }
}

TEST(ArchiveExtractor, RefusesNamesThatEscape) {
    // Each archive's last entry has a folder or name that either leaves the target or is not an
    // accepted path, and that folder labels the failure message.
    const std::vector<ArchiveBytes::RawEntry> escaping[] = {
        {{"../", "x", "1"}},
        {{"..\\", "x", "1"}},
        {{"a/../../", "x", "1"}},
        {{"/", "x", "1"}},
        {{"\\", "x", "1"}},
        {{"", "..", "1"}},
        {{"a/./", "x", "1"}},
        {{"", "bad\nname", "1"}},
        // A good entry first: nothing is written when any name is bad.
        {{"", "good.txt", "g"}, {"sub/../../", "x", "1"}},
    };
    for (const auto& entries : escaping) {
        const TempFolder temp;
        const ArchiveReader reader = LoadRaw(entries);
        std::string error;
        const fs::path target = temp.Path() / "in" / "target";
        EXPECT_FALSE(ArchiveExtractor::Extract(reader, target, error)) << entries.back().folder;
        EXPECT_NE(error.find("refusing"), std::string::npos) << error;
        // An empty listing means the target's parent folder "in" was never made either, not just
        // that no file was written.
        EXPECT_EQ(temp.Contents(), std::vector<std::string>{}) << entries.back().folder;
    }
}

TEST(ArchiveExtractor, DoesNotFollowLinksOutOfTheTarget) {
    const TempFolder temp;
    const fs::path target = temp.Path() / "target";
    const fs::path outside = temp.Path() / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    // The link sits inside the target but points at a sibling folder, so an entry under link/
    // would land outside if the link were followed.
    fs::create_directory_symlink(outside, target / "link");

    std::string error;
    EXPECT_FALSE(ArchiveExtractor::Extract(LoadRaw({{"link/", "x", "1"}}), target, error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(outside / "x"));
}

TEST(ArchiveExtractor, NeverOverwrites) {
    const TempFolder temp;
    const fs::path target = temp.Path() / "target";
    TempFolder::WriteFile(target / "x", "mine");
    // y is a dangling link. Writing through it would create elsewhere, so the last check below
    // proves the link was not followed.
    fs::create_symlink(temp.Path() / "elsewhere", target / "y");

    for (const char* name : {"x", "y"}) {
        std::string error;
        EXPECT_FALSE(ArchiveExtractor::Extract(LoadRaw({{"", name, "1"}}), target, error)) << name;
        EXPECT_NE(error.find("overwrite"), std::string::npos) << error;
    }
    EXPECT_EQ(TempFolder::ReadFile(target / "x"), "mine");
    EXPECT_FALSE(fs::exists(temp.Path() / "elsewhere"));
}

TEST(FolderPacker, RefusesLinkedFolders) {
    const TempFolder temp;
    TempFolder::WriteFile(temp.Path() / "elsewhere" / "secret.txt", "s");
    TempFolder::WriteFile(temp.Path() / "source" / "a.txt", "a");
    // The linked folder holds a file, so a packer that followed links would quietly take in
    // content from outside the source.
    fs::create_directory_symlink(temp.Path() / "elsewhere", temp.Path() / "source" / "link");

    ArchiveWriter writer;
    std::string error;
    EXPECT_FALSE(
        FolderPacker::Pack(temp.Path() / "source", writer, ArchiveWriter::Storage::Plain, error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
}

}  // namespace
