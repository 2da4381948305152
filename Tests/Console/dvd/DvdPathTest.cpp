/*
 * Checks how the disc layer turns path spellings into entry numbers and open records, against a
 * disc root the fixture builds fresh for each test. A shared helper takes a table of spellings,
 * each paired with the exact file it must reach or with null, and checks entry number, open,
 * length and double close for each. The tests cover case folding, separators and dot segments,
 * folders whose names differ only in case, links leading in or out of the root, files added after
 * a folder was read, opening by entry number, replacing the root, and null arguments.
 */
#include "Tests/Console/dvd/DvdTestDisc.h"

#include <vector>

namespace {

using DvdPath = DvdDisc;

// A spelling to try and the real file it must reach; path is a std::string so cases can be built
// from absolute host paths.
struct PathCase {
    std::string path;
    const char* file;  // the file it names, relative to the root; null when it must not open
};

// Each path opens the file its case names, under that file's entry number, or opens nothing.
void ExpectEachPathOpens(const std::filesystem::path& root, const std::vector<PathCase>& cases) {
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        DVDFileInfo file;
        if (c.file == nullptr) {
            // A refused spelling must give entry number -1 and a failed open that leaves the
            // record's handle at zero.
            EXPECT_EQ(DVDConvertPathToEntrynum(c.path.c_str()), -1);
            EXPECT_FALSE(DVDOpen(c.path.c_str(), &file));
            EXPECT_EQ(file.handle, 0u);
            continue;
        }
        // Every accepted spelling must land on the entry of the exact spelling, e.g.
        // "\\DATA\\vaz.dat" on that of "Data/VAZ.dat".
        EXPECT_EQ(DVDConvertPathToEntrynum(c.path.c_str()), DVDConvertPathToEntrynum(c.file));
        ASSERT_TRUE(DVDOpen(c.path.c_str(), &file));
        // Checking the length against the host file's size catches a spelling that opened some
        // other file.
        EXPECT_EQ(file.length, std::filesystem::file_size(root / c.file));
        EXPECT_EQ(file.entrynum, DVDConvertPathToEntrynum(c.file));
        EXPECT_TRUE(DVDClose(&file));
        // A second close of the same record must fail.
        EXPECT_FALSE(DVDClose(&file));
    }
}

// Accepted: leading or doubled slashes, backslashes, any case, "." and ".." that stay inside the
// root, and a link inside it. Refused: missing files, folders, empty and "/" paths, ".." or links
// leading out, and host absolute paths even into the root.
TEST_F(DvdPath, ResolvesOrRefusesEachSpelling) {
    const std::vector<PathCase> cases = {
        {"Data/VAZ.dat", "Data/VAZ.dat"},
        {"/Data/VAZ.dat", "Data/VAZ.dat"},
        {"data/vaz.DAT", "Data/VAZ.dat"},
        {"\\DATA\\vaz.dat", "Data/VAZ.dat"},
        {"//data/./VAZ.dat", "Data/VAZ.dat"},
        {"wii/../Data/VAZ.dat", "Data/VAZ.dat"},
        {"Data/inside/sound/soundarchive.RSID", "wii/Sound/SoundArchive.rsid"},
        {"Mixed/a.txt", "Mixed/a.txt"},
        {"mixed/A.TXT", "Mixed/A.TXT"},
        {"MIXED/b.TXT", "Mixed/B.txt"},
        {"Mixed/A.txt", nullptr},  // two names equal but for case, neither exact
        {"Data/missing.bin", nullptr},
        {"Data", nullptr},
        {"/", nullptr},
        {"", nullptr},
        {"../outside/secret.bin", nullptr},
        {"Data/../../outside/secret.bin", nullptr},
        {"Data/Escape/secret.bin", nullptr},
        {"Data/escapefile", nullptr},
        {(base / "outside" / "secret.bin").string(), nullptr},
        {(root / "Data" / "VAZ.dat").string(), nullptr},
    };
    ExpectEachPathOpens(root, cases);
}

// Folders whose names differ only in case are one folder on the console's disc: a file is found
// through whichever of them holds it, even when another twin is spelt exactly as asked.
TEST_F(DvdPath, FindsFilesThroughEveryFolderEqualButForCase) {
    // Case gets two twins, misc and Misc, each holding a different subfolder.
    for (const char* folder : {"misc/fonts", "Misc/Textures"}) {
        std::filesystem::create_directories(root / "Case" / folder);
    }
    WriteText(root / "Case" / "misc" / "fonts" / "debug.fnt", "font");
    WriteText(root / "Case" / "Misc" / "Textures" / "mask.tga", "mask");
    // both.txt sits in both twins with lengths 5 and 6, so the helper's length check shows which
    // one was opened.
    WriteText(root / "Case" / "misc" / "both.txt", "lower");
    WriteText(root / "Case" / "Misc" / "both.txt", "upper!");
    ExpectEachPathOpens(root, {
        {"Case/misc/Textures/mask.tga", "Case/Misc/Textures/mask.tga"},
        {"case/MISC/textures/MASK.tga", "Case/Misc/Textures/mask.tga"},
        {"Case/Misc/fonts/debug.fnt", "Case/misc/fonts/debug.fnt"},
        {"Case/misc/both.txt", "Case/misc/both.txt"},
        {"Case/Misc/BOTH.txt", "Case/Misc/both.txt"},
        {"Case/MISC/both.txt", nullptr},  // in two twins, neither spelt as asked
        {"Case/misc/Textures/none.tga", nullptr},
        {"Case/misc/fonts", nullptr},
    });
    // A twin made after its parent was listed is found too.
    std::filesystem::create_directories(root / "Case" / "mIsc" / "late");
    // mIsc is a third twin made after the lookups above read Case; a lookup through "misc" must
    // still reach it.
    WriteText(root / "Case" / "mIsc" / "late" / "late.txt", "late");
    ExpectEachPathOpens(root, {{"Case/misc/late/late.txt", "Case/mIsc/late/late.txt"}});
}

// DVDFastOpen takes an entry number from a path lookup; -1 and a number far past this small disc's
// entries must be refused.
TEST_F(DvdPath, OpensByEntryNumber) {
    const s32 entrynum = DVDConvertPathToEntrynum("wii/Sound/SoundArchive.rsid");
    ASSERT_GE(entrynum, 0);
    DVDFileInfo file;
    ASSERT_TRUE(DVDFastOpen(entrynum, &file));
    // 64 is the size the fixture wrote for SoundArchive.rsid.
    EXPECT_EQ(file.length, 64u);
    EXPECT_TRUE(DVDClose(&file));
    EXPECT_FALSE(DVDFastOpen(-1, &file));
    EXPECT_FALSE(DVDFastOpen(1 << 30, &file));
}

TEST_F(DvdPath, FindsFilesAddedAfterTheDirectoryWasRead) {
    // The first lookup fails, so the second must see a file created afterwards under a name
    // differing in case.
    ASSERT_EQ(DVDConvertPathToEntrynum("data/late.bin"), -1);
    WriteText(root / "Data" / "Late.bin", "late");
    EXPECT_GE(DVDConvertPathToEntrynum("data/late.bin"), 0);
}

TEST_F(DvdPath, ANewRootRetiresTheOldOne) {
    const s32 entrynum = DVDConvertPathToEntrynum("Data/VAZ.dat");
    ASSERT_GE(entrynum, 0);
    DVDFileInfo open;
    ASSERT_TRUE(DVDOpen("Data/VAZ.dat", &open));

    // With the root moved to wii, the old entry number and old paths fail, and paths now resolve
    // from wii.
    EXPECT_TRUE(DVDSetRoot((root / "wii").c_str()));
    DVDFileInfo file;
    EXPECT_FALSE(DVDFastOpen(entrynum, &file));
    EXPECT_FALSE(DVDOpen("Data/VAZ.dat", &file));
    EXPECT_TRUE(DVDOpen("/Sound/SoundArchive.rsid", &file));
    EXPECT_TRUE(DVDClose(&file));
    // Files already open stay readable.
    DiscBuffer buffer = MakeBuffer(128);
    // The record opened under the old root still reads: a 128-byte request transfers all 100 bytes
    // of VAZ.dat.
    ASSERT_TRUE(DVDReadAsyncPrio(&open, buffer.get(), 128, 0, nullptr, 2));
    ASSERT_TRUE(WaitForStatus(open, DVD_STATE_END));
    EXPECT_EQ(open.cb.transferredSize, kVazLength);

    for (const std::filesystem::path& unusable : {root / "Data" / "VAZ.dat", base / "none"}) {
        // A regular file and a missing folder are refused as roots, and after each refusal no path
        // resolves, not even one valid under the earlier root.
        EXPECT_FALSE(DVDSetRoot(unusable.c_str()));
        EXPECT_EQ(DVDConvertPathToEntrynum("Data/VAZ.dat"), -1);
    }
    EXPECT_FALSE(DVDSetRoot(nullptr));
}

TEST_F(DvdPath, RefusesNullArguments) {
    DVDFileInfo file;
    EXPECT_FALSE(DVDOpen(nullptr, &file));
    EXPECT_FALSE(DVDOpen("Data/VAZ.dat", nullptr));
    EXPECT_FALSE(DVDFastOpen(0, nullptr));
    EXPECT_EQ(DVDConvertPathToEntrynum(nullptr), -1);
    EXPECT_FALSE(DVDClose(nullptr));
    // A record never opened cannot be closed.
    EXPECT_FALSE(DVDClose(&file));
}

}  // namespace
