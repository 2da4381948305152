/*
 * Tests for whole text settings files. TextSettingsWriter writes objects as framed blocks, and
 * AsciiSerializer::ParseFile reads a file, given by path or already open, into a Cast. A static
 * block fills the cast member whose name it carries. A dynamic block gets its object from a
 * creation callback, or from the factory registration of its class when no callback is given. Many
 * tests damage written text on purpose, then check that whole blocks still load, that other
 * members keep their defaults, and how many warnings the Debug singleton counts and which file
 * they name.
 */
#include "SampleTunable.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/File/FileSystem.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Whole text settings files: written by the tools' writer, loaded into casts by ParseFile.

namespace {

// Registers SampleTunable under its class name. This lets a dynamic block loaded without a
// callback be made by the factory, as DynamicBlocksWithoutCallbackAreMadeByTheFactory expects.
const FactoryRegister<Object, SampleTunable> sampleRegister("SampleTunable");

// The path is relative to the test disc. Load writes it through disc, and ParseFile reads it under
// the same name.
constexpr const char* SETTINGS_PATH = "settings/test.txt";

class TextSettingsFileTest : public testing::Test {
protected:
    // Tests add stack objects to the cast, so the cast is emptied with Clear(false) after every
    // test. The factory test calls Clear(true) itself before this runs.
    void TearDown() override { cast.Clear(false); }

    // Writes the text as the settings file and loads it into the cast.
    void Load(const std::string& text, AsciiSerializer::CreateCallback* callback = nullptr) {
        // The text must be on the disc before ParseFile opens the file by path. A null callback
        // leaves dynamic blocks to the factory.
        disc.Write(SETTINGS_PATH, text);
        AsciiSerializer::ParseFile(SETTINGS_PATH, &cast, callback);
    }

    // Uses a fresh writer, so the result holds exactly one object's block. Tests can then join
    // blocks or edit them as strings before loading.
    static std::string Block(Object& object, bool dynamic) {
        TextSettingsWriter writer;
        writer.AddObject(&object, dynamic);
        return writer.GetText();
    }

    FileTestDisc disc;
    Cast cast{"Test", "", Cast::GROUP_GAMESTATE};
};

// Records what a dynamic block asked for and hands out objects it keeps.
class Creator {
public:
    // Logs every request as "class/object", including classes it refuses. It makes only
    // SampleTunable objects, adds each one to the cast as a dynamic member, and keeps ownership in
    // created. Returning null for any other class means that block fills nothing.
    Object* Create(Cast* cast, const char* className, const char* objectName) {
        calls.push_back(std::string(className) + "/" + objectName);
        if (std::string(className) != "SampleTunable") {
            return nullptr;
        }
        created.push_back(std::make_unique<SampleTunable>());
        cast->AddMember(created.back().get(), objectName, true, false);
        return created.back().get();
    }

    std::vector<std::string> calls;
    std::vector<std::unique_ptr<SampleTunable>> created;
};

}  // namespace

// Every block starts with a comment line: "# ", 48 dashes and the object's name. Then comes OBJECT
// START or DYNAMIC OBJECT START, the quoted class type, and the object's own section. The block
// body is the same in both modes. An object without a name and a null object are refused and add
// no text.
TEST_F(TextSettingsFileTest, TheWriterFramesEachObjectAsABlock) {
    SampleBase base;
    base.SetName("Base Name");
    TextSettingsWriter writer;
    EXPECT_TRUE(writer.AddObject(&base, false));
    EXPECT_TRUE(writer.AddObject(&base, true));
    SampleBase nameless;
    EXPECT_FALSE(writer.AddObject(&nameless, false));
    EXPECT_FALSE(writer.AddObject(nullptr, false));

    const std::string block =
        "class type: \"SampleBase\"\n"
        "[SampleBase] \"Base Name\"\n"
        "{\n"
        "    \"Speed\" 1.000000\n"
        "    \"Label\" \"base\"\n"
        "}\n\n";
    const std::string separator = "# " + std::string(48, '-') + " Base Name\n";
    EXPECT_EQ(writer.GetText(),
              separator + "OBJECT START\n" + block + separator + "DYNAMIC OBJECT START\n" + block);
}

// The "Stranger" block comes first and names no member, so it is skipped and the scan moves on to
// the "Player" block. The cast still holds one member afterwards, so static blocks create nothing.
TEST_F(TextSettingsFileTest, StaticBlocksFillTheCastsMembersByName) {
    SampleTunable source;
    FillSample(source);
    source.SetName("Player");
    SampleTunable other;
    other.count = 77;
    other.SetName("Stranger");  // not in the cast: its block is skipped

    SampleTunable player;
    cast.AddMember(&player, "Player", false, false);

    TextSettingsWriter writer;
    writer.AddObject(&other, false);
    writer.AddObject(&source, false);
    // Save is given a path inside the disc root, and the "settings" folder is created first.
    // TheWriterReportsAFileItCannotSave shows that Save fails when the folder is missing.
    std::filesystem::create_directories(disc.Root() / "settings");
    ASSERT_TRUE(writer.Save((disc.Root() / SETTINGS_PATH).c_str()));
    AsciiSerializer::ParseFile(SETTINGS_PATH, &cast, nullptr);
    EXPECT_EQ(player.count, -17);
    EXPECT_STREQ(player.title.c_str(), "A \"quoted\" title");
    EXPECT_EQ(player.world.entry[15], source.world.entry[15]);
    EXPECT_EQ(cast.GetMemberCount(), 1u);
}

TEST_F(TextSettingsFileTest, TheWriterReportsAFileItCannotSave) {
    SampleBase base;
    base.SetName("Base");
    TextSettingsWriter writer;
    writer.AddObject(&base, false);
    const int errors = Debug::Instance()->GetErrorCount();
    // A path into a folder that does not exist and a null path each make Save return false and
    // count one error.
    EXPECT_FALSE(writer.Save((disc.Root() / "no such folder" / "x.txt").c_str()));
    EXPECT_FALSE(writer.Save(nullptr));
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
}

// Each block carries every field, so the later block sets count to 2 and also writes its own
// default title "none" over "first".
TEST_F(TextSettingsFileTest, TwoBlocksForOneObjectApplyInFileOrder) {
    SampleTunable first;
    first.SetName("Gate");
    first.count = 1;
    first.title = "first";
    SampleTunable second;
    second.SetName("Gate");
    second.count = 2;

    SampleTunable gate;
    cast.AddMember(&gate, "Gate", false, false);
    Load(Block(first, false) + Block(second, false));
    EXPECT_EQ(gate.count, 2);
    EXPECT_STREQ(gate.title.c_str(), "none");  // the later block wrote its own default
}

// The callback is asked for both blocks in file order. The SampleBase request returns null, so
// only the "Made" object exists, and it is filled with count 12 in the same pass.
TEST_F(TextSettingsFileTest, DynamicBlocksCreateTheirObjectsThroughTheCallback) {
    SampleTunable source;
    source.SetName("Made");
    source.count = 12;
    SampleBase unknown;
    unknown.SetName("Unknown");

    Creator creator;
    AsciiSerializer::CreateCallback callback(
        new AsciiSerializer::CreateCallback::MemberDelegate<Creator>(&creator, &Creator::Create));
    Load(Block(unknown, true) + Block(source, true), &callback);

    EXPECT_EQ(creator.calls,
              (std::vector<std::string>{"SampleBase/Unknown", "SampleTunable/Made"}));
    ASSERT_EQ(creator.created.size(), 1u);
    EXPECT_EQ(creator.created[0]->count, 12);
}

TEST_F(TextSettingsFileTest, DynamicBlocksWithoutCallbackAreMadeByTheFactory) {
    SampleTunable source;
    source.SetName("Spawned");
    source.count = 31;
    std::string text = Block(source, true);
    // The class line as the console's tools wrote it.
    text.replace(text.find("\"SampleTunable\""), 15, "\"class SampleTunable\"");

    Load(text);
    ASSERT_EQ(cast.GetMemberCount(), 1u);
    CastMember* member = cast.GetMember(0);
    // A member created by the factory is flagged dynamic, carries the block's object name, and has
    // the class named on the block's class line.
    EXPECT_TRUE(member->dynamic);
    EXPECT_STREQ(member->object->GetName(), "Spawned");
    auto* made = dynamic_cast<SampleTunable*>(member->object);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 31);
    cast.Clear(true);
}

// The comment line before the block is read past, and the block is applied. The file is left valid
// and positioned at its end rather than closed.
TEST_F(TextSettingsFileTest, AnOpenFileIsReadFromItsPositionAndLeftOpen) {
    SampleTunable source;
    source.SetName("Player");
    source.count = 44;
    SampleTunable player;
    cast.AddMember(&player, "Player", false, false);
    std::string text = "# read before\n" + Block(source, false);
    MemFile file;
    ASSERT_TRUE(file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()),
                                static_cast<int>(text.size()), nullptr));

    AsciiSerializer::ParseFile(&file, &cast, nullptr);
    EXPECT_EQ(player.count, 44);
    EXPECT_TRUE(file.IsValid());
    EXPECT_TRUE(file.Eof());

    // From the end, nothing more is read.
    player.count = 3;
    // A second parse of the same file starts at its end, so the reset count of 3 stays.
    AsciiSerializer::ParseFile(&file, &cast, nullptr);
    EXPECT_EQ(player.count, 3);
}

TEST_F(TextSettingsFileTest, AMissingFileChangesNothingAndSaysNothing) {
    SampleTunable player;
    cast.AddMember(&player, "Player", false, false);
    const int warnings = Debug::Instance()->GetWarningCount();
    const int errors = Debug::Instance()->GetErrorCount();
    // The file does not exist on the test disc. The member keeps its default count of 3, and
    // neither the warning count nor the error count changes.
    AsciiSerializer::ParseFile("settings/missing.txt", &cast, nullptr);
    EXPECT_EQ(player.count, 3);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
}

TEST_F(TextSettingsFileTest, DamagedStartsAreSkippedAndTheScanGoesOn) {
    SampleTunable player;
    cast.AddMember(&player, "Player", false, false);
    SampleTunable source;
    source.SetName("Player");
    source.count = 8;
    // Each damaged start is followed by a whole block, so the scan has to get past the damage and
    // still find the later OBJECT START to set count to 8.
    const std::string cases[] = {
        "OBJECT START\n",                             // nothing after it
        "OBJECT START\nclass type: SampleTunable\n",  // no quotes
        "OBJECT START\nclass type: \"SampleTunable\"\n[SampleTunable] Player\n",
        "DYNAMIC OBJECT START\nclass type: \"\"\n[] \"\"\n{\n}\n",
        "  OBJECT START\n",  // not in the first column: text
        "text outside any block\n{\n\"Count\" 5\n}\n",
        std::string(300, 'O') + "\n",  // a line beyond the scan buffer
    };
    for (const std::string& damaged : cases) {
        // The count is reset on every pass, so each case must set it to 8 again by itself.
        player.count = 3;
        Load(damaged + Block(source, false));
        EXPECT_EQ(player.count, 8) << damaged;
    }
}

// A settings file damaged on the disc keeps what is whole, and each kind of damage is reported
// once, naming the file: the first block's start overwritten (its lines are then outside any
// block), the file cut inside a block, a block whose class and name lines were lost.
TEST_F(TextSettingsFileTest, DamagedFilesKeepWhatIsWholeAndAreReported) {
    SampleTunable player;
    SampleTunable rival;
    cast.AddMember(&player, "Player", false, false);
    cast.AddMember(&rival, "Rival", false, false);
    SampleTunable playerSource;
    playerSource.SetName("Player");
    playerSource.count = 8;
    SampleTunable rivalSource;
    rivalSource.SetName("Rival");
    rivalSource.count = 9;
    const std::string first = Block(playerSource, false);
    const std::string second = Block(rivalSource, false);
    std::string overwritten = first + second;
    // Inverts every byte before "OBJECT START" plus its first letter, which covers the heading
    // comment and the 'O'. What is left is "BJECT START", which does not start a block, so the
    // first block's lines lie outside any block.
    for (std::size_t i = 0; i < first.find("OBJECT START") + 1; ++i) {
        overwritten[i] = static_cast<char>(~static_cast<unsigned char>(overwritten[i]));
    }
    std::string unnamed = second;
    const std::string::size_type classLine = unnamed.find("class type: \"");
    // Removes the opening quote after "class type: ", which leaves the class line unquoted, so
    // this block is neither applied nor does it stop the scan.
    unnamed.erase(classLine + std::strlen("class type: "), 1);
    struct DamagedSettings {
        const char* name;
        std::string text;
        int playerCount;
        int rivalCount;
        int warnings;
    };
    // Each case gives the expected counts after loading and the warning difference. Cutting before
    // "Title" still keeps the rival's count of 9, because "Count" comes before "Title" in the
    // block. Cutting eight characters into the "#" comment leaves only the start of the second
    // block's dashes, so the rival keeps 3.
    const DamagedSettings files[] = {
        {"whole", first + second, 8, 9, 0},
        {"start overwritten", overwritten, 3, 9, 1},
        {"cut inside the second block", first + second.substr(0, second.find("\"Title\"")), 8, 9, 1},
        {"a block without its class and name", first + unnamed, 8, 3, 1},
        {"cut inside the comment that heads the second block", first + second.substr(0, second.find('#') + 8), 8, 3,
         1},
    };
    // Both counts are reset to 3 and the warning count is read fresh for each case, so each
    // expectation holds for that case alone.
    for (const DamagedSettings& file : files) {
        player.count = 3;
        rival.count = 3;
        const int warnings = Debug::Instance()->GetWarningCount();
        Load(file.text);
        EXPECT_EQ(player.count, file.playerCount) << file.name;
        EXPECT_EQ(rival.count, file.rivalCount) << file.name;
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + file.warnings) << file.name;
    }
}

// A name a settings file holds that no object reads (a flipped byte in a key, a section's type or
// name, a block's class line) leaves its setting at the default: it is reported, naming the file,
// and once for the file however many blocks repeat it, while everything whole is still read.
TEST_F(TextSettingsFileTest, UnknownKeysSectionsAndClassesAreReportedOnceEachNamingTheFile) {
    SampleTunable player;
    SampleTunable rival;
    cast.AddMember(&player, "Player", false, false);
    cast.AddMember(&rival, "Rival", false, false);
    SampleTunable playerSource;
    playerSource.SetName("Player");
    playerSource.count = 8;
    playerSource.speed = 6.0f;
    playerSource.world.entry[0] = 5.0f;
    SampleTunable rivalSource;
    rivalSource.SetName("Rival");
    const std::string whole = Block(playerSource, false) + Block(rivalSource, false);
    // Every occurrence of the text replaced, in both blocks.
    const auto broken = [&whole](const std::string& from, const std::string& to) {
        std::string text = whole;
        for (std::string::size_type at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    // Starting the next search one character after a match counts overlapping occurrences too.
    const auto occurrences = [](const std::string& text, const std::string& part) {
        int count = 0;
        for (std::string::size_type at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    };
    struct UnknownNames {
        const char* name;
        std::string text;
        // What the player's count, base speed and matrix hold after the load.
        int count;
        float speed;
        float world;
        // The name reported, empty for none.
        const char* reported;
    };
    // Before each load the loop sets count to 3, speed to 1.0 and world[0] to 1.0. A broken
    // "World" key leaves world[0] at 1.0. A broken SampleBase section type or name leaves speed at
    // 1.0. A broken class line still lets count 8 load. Every broken name must appear exactly once
    // in the reports.
    const UnknownNames files[] = {
        {"whole", whole, 8, 6.0f, 5.0f, ""},
        {"a key broken in both blocks", broken("\"World\"", "\"Wprld\""), 8, 6.0f, 1.0f, "\"Wprld\""},
        {"a section type broken in both blocks", broken("[SampleBase]", "[SampleBaqe]"), 8, 1.0f, 5.0f, "[SampleBaqe]"},
        {"a section name broken", broken("[SampleBase] \"Player\"", "[SampleBase] \"Plaxer\""), 8, 1.0f, 5.0f,
         "\"Plaxer\""},
        {"a class line broken in both blocks", broken("\"SampleTunable\"\n", "\"SampleTunablu\"\n"), 8, 6.0f, 5.0f,
         "\"SampleTunablu\""},
    };
    for (const UnknownNames& file : files) {
        player.count = 3;
        player.speed = 1.0f;
        player.world.entry[0] = 1.0f;
        const int warnings = Debug::Instance()->GetWarningCount();
        // ReportEcho copies reports to standard error only while it is switched on. It is switched
        // on just for the load and off again before the captured text is collected.
        testing::internal::CaptureStderr();
        ReportEcho::SetStandardError(true);
        Load(file.text);
        ReportEcho::SetStandardError(false);
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_EQ(player.count, file.count) << file.name;
        EXPECT_EQ(player.speed, file.speed) << file.name;
        EXPECT_EQ(player.world.entry[0], file.world) << file.name;
        const int reportCount = Debug::Instance()->GetWarningCount() - warnings;
        EXPECT_EQ(reportCount, *file.reported != '\0' ? 1 : 0) << file.name << ": " << reports;
        if (*file.reported != '\0') {
            EXPECT_EQ(occurrences(reports, file.reported), 1) << file.name << ": " << reports;
        }
        // Every report must name the settings path, so the path appears exactly as many times as
        // warnings were added, and not at all for the whole file.
        EXPECT_EQ(occurrences(reports, SETTINGS_PATH), reportCount) << file.name << ": " << reports;
    }
}

// Many levels read their settings under one shortcut's name ("<LP>\Settings\level.txt"): the
// reports name the file as it lies on the disc, where a player can find it.
TEST_F(TextSettingsFileTest, ReportsNameTheFileByItsPathOnTheDisc) {
    SampleTunable player;
    cast.AddMember(&player, "Player", false, false);
    SampleTunable source;
    source.SetName("Player");
    source.count = 8;
    std::string text = Block(source, false);
    const std::string::size_type count = text.find("\"Count\" ");
    ASSERT_NE(count, std::string::npos) << text;
    // Puts an unprintable byte at the end of the "Count" line, so that line is damaged and count
    // keeps the default of a new SampleTunable.
    text.insert(text.find('\n', count), "\x10");
    disc.Write(SETTINGS_PATH, text);
    FileSystem::Instance()->SetShortcut("<ST>", "settings", false);
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    // The file is opened through the shortcut "<ST>". The report must quote the disc path
    // 'settings/test.txt' and never the shortcut.
    AsciiSerializer::ParseFile("<ST>\\test.txt", &cast, nullptr);
    ReportEcho::SetStandardError(false);
    const std::string reports = testing::internal::GetCapturedStderr();
    // The shortcut is registered on the FileSystem singleton, so it is removed before the checks
    // and does not remain for later tests.
    FileSystem::Instance()->RemoveShortcut("<ST>");
    EXPECT_NE(reports.find(std::string("'") + SETTINGS_PATH + "'"), std::string::npos) << reports;
    EXPECT_EQ(reports.find("<ST>"), std::string::npos) << reports;
    EXPECT_EQ(player.count, SampleTunable().count);
}
