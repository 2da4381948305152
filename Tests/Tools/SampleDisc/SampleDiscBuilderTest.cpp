/*
 * Checks what the sample disc builder writes. Most tests copy a written disc into a fresh
 * temporary folder and read it back. They check the probe file and the common archive, a single
 * spelling for each folder, the headers of the first textures, the level model and its textures,
 * and the event settings as EventLogic parses them. The last two tests call
 * SampleDiscBuilder::Build directly: once over an earlier build, and once where a plain file
 * blocks a folder. FirstBytes reads the leading bytes that the header checks compare.
 */
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleDiscBuilder.h"
#include "Tools/SampleDisc/SampleEvents.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleMenuTheme.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/ModelStreaming/GimgParser.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"

#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/ArchiveReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(SampleDiscBuilder, WritesTheProbeFileAndTheCommonArchive) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;

    // The probe file must exist and hold at least 32 bytes; file_size throws if it is missing.
    EXPECT_GE(std::filesystem::file_size(disc.Path() / SampleDiscBuilder::PROBE_FILE), 32u);

    ArchiveReader archive;
    ASSERT_TRUE(archive.LoadFile(disc.Path() / SampleDiscBuilder::COMMON_ARCHIVE, error)) << error;
    // Find returns an empty optional when the archive holds no such entry, so the entry is checked
    // before ReadEntry reads it.
    const auto about = archive.Find("common/about.txt");
    ASSERT_TRUE(about.has_value());
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(archive.ReadEntry(*about, text, error)) << error;
    EXPECT_FALSE(text.empty());
}

// The console's disc ignores case, so two folders spelt alike but for case would be one folder
// there but two here; the builder keeps one spelling for each.
TEST(SampleDiscBuilder, SpellsEachFolderOneWay) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;

    std::map<std::string, std::string> spellings;  // a folder's path in lower case, as written
    // Only directories are compared. Each path is relative to the disc root in generic form, so
    // separators match on every host.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(disc.Path())) {
        if (!entry.is_directory()) {
            continue;
        }
        const std::string path = std::filesystem::relative(entry.path(), disc.Path()).generic_string();
        std::string folded = path;
        // The lambda takes unsigned char because std::tolower on a negative char value is
        // undefined.
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // emplace refuses a lower-cased key that is already present. known then points at the
        // first spelling, so the failure message names both folders.
        const auto [known, added] = spellings.emplace(folded, path);
        EXPECT_TRUE(added) << path << " and " << known->second;
    }
}

// Reads up to count bytes. gcount trims the vector when the file is shorter, and a missing file
// yields an empty vector, which the callers' size checks or .at() then reject.
std::vector<std::uint8_t> FirstBytes(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST(SampleDiscBuilder, WritesTheFirstTexturesInTheirThreeFileKinds) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;

    for (const char* tga : {SampleTextures::HOME_BUTTON_TGA, SampleTextures::MOTION_BLUR_MASK_TGA,
                            SampleTextures::STRAP_REMINDER_TGA}) {
        // 18 bytes is the fixed TGA header length; a shorter result means the file is missing or
        // truncated.
        const std::vector<std::uint8_t> header = FirstBytes(disc.Path() / tga, 18);
        ASSERT_EQ(header.size(), 18u) << tga;
        // Byte 2 of a TGA header is its image-type field, and only these three values are
        // accepted.
        EXPECT_TRUE(header[2] == 2 || header[2] == 9 || header[2] == 10) << tga;
    }
    for (const char* timg :
         {SampleTextures::HOME_BUTTON_TIMG, SampleTextures::STRAP_REMINDER_TIMG}) {
        // Each TIMG file must open with this fixed four-byte signature.
        EXPECT_EQ(FirstBytes(disc.Path() / timg, 4), (std::vector<std::uint8_t>{0xAE, 0xFE, 0, 2}))
            << timg;
    }
    // The menu theme is part of the disc.
    for (const SampleMenuTheme::Sheet& sheet : SampleMenuTheme::SHEETS) {
        const std::string tga = SampleMenuTheme::PathOf(sheet, SampleMenuTheme::THEMES[0]);
        // .at(2) throws on a file shorter than three bytes, so a missing sheet fails the test
        // instead of reading out of range. Menu sheets must carry type 10 exactly.
        EXPECT_EQ(FirstBytes(disc.Path() / tga, 18).at(2), 10u) << tga;
    }
    // The icon and every banner language share the same four-byte signature.
    const std::vector<std::uint8_t> tplMagic{0x00, 0x20, 0xAF, 0x30};
    EXPECT_EQ(FirstBytes(disc.Path() / SampleTextures::ICON_TPL, 4), tplMagic);
    for (const char* language : SampleTextures::BANNER_LANGUAGES) {
        const std::string name = "wii/banner/bnr_" + std::string(language) + ".tpl";
        EXPECT_EQ(FirstBytes(disc.Path() / name, 4), tplMagic) << name;
    }
}

TEST(SampleDiscBuilder, WritesTheSampleLevelModelWithItsTextures) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;

    // Reads at most 1 << 20 = 1048576 bytes of the model file for the parser.
    std::vector<std::uint8_t> image = FirstBytes(disc.Path() / SampleLevelModel::MODEL_FILE, 1 << 20);
    GimgLayout layout;
    ASSERT_TRUE(GimgParser(image.data(), static_cast<u32>(image.size())).Parse(layout));
    // Two models: the first named "Slope" with four meshes, the second with five.
    ASSERT_EQ(2u, layout.models.size());
    EXPECT_STREQ("Slope", layout.models[0].name);
    EXPECT_EQ(4u, layout.models[0].meshes.size());
    EXPECT_EQ(5u, layout.models[1].meshes.size());
    for (const GimgLayout::Material& material : layout.materials) {
        for (const char* texture : material.textures) {
            // Every texture any material names must exist under the model's texture folder with
            // TGA type 2.
            const std::filesystem::path file = disc.Path() / SampleLevelModel::TEXTURE_PATH / texture;
            EXPECT_EQ(2u, FirstBytes(file, 18).at(2)) << texture;
        }
    }
}

TEST(SampleDiscBuilder, WritesTheEventSettingsTheEventLogicReadsWithoutComplaint) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    std::vector<std::uint8_t> text = FirstBytes(disc.Path() / SampleGlobalSettings::SETTINGS_FILE, 1 << 20);
    ASSERT_FALSE(text.empty());

    EventLogic logic;
    logic.Init();
    // The settings file fills EventLogic only through a cast member with the name the file uses,
    // so the logic is registered under SampleEvents::MEMBER_NAME.
    Cast global("Global", "", Cast::GROUP_PERSISTENT);
    global.AddMember(&logic, SampleEvents::MEMBER_NAME, false, false);
    MemFile file;
    file.OpenMemory(text.data(), static_cast<int>(text.size()), nullptr);
    // Any warning raised while parsing, for example about an unknown member or value, raises the
    // count and fails the comparison.
    const int warnings = Debug::Instance()->GetWarningCount();
    AsciiSerializer::ParseFile(&file, &global, nullptr);
    global.Clear(false);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);

    for (unsigned int s = 0; s < EventLogic::STAGE_COUNT; ++s) {
        const CareerEventGroup& stage = logic.GetStage(s);
        for (unsigned int e = 0; e < EventLogic::EVENTS_PER_STAGE; ++e) {
            // Each stage must list its events in the order SampleEvents::STAGES gives.
            EXPECT_EQ(stage.eventIndex[e], SampleEvents::STAGES[s][e]) << s << " " << e;
            // The stage the game names for the event (the results screen's title) is the one
            // that lists it.
            const DisciplineEvent& event = logic.GetEvents()[stage.eventIndex[e]];
            // The event's number is passed one lower. The stage this maps back to must be s, the
            // stage that lists the event.
            EXPECT_EQ(static_cast<int>(s), EventLogic::GetStageByCompetitionAndEvent(event.competitionType, event.event - 1))
                << s << " " << e;
            // The ranking's direction follows the competition. Where the highest score wins, gold
            // needs more than bronze; otherwise, as for times, gold needs less.
            const bool high = logic.IsHighestWins(logic.GetEvents()[stage.eventIndex[e]].competitionType);
            for (const CareerRanking& ranking : {stage.wiiMoteRanking[e], stage.balanceBoardRanking[e]}) {
                // Gold asks for the most, bronze for the least.
                const float gold = ranking.scores[EventLogic::MEDAL_GOLD];
                const float bronze = ranking.scores[EventLogic::MEDAL_BRONZE];
                EXPECT_GT(gold, 0.0f);
                EXPECT_TRUE(high ? gold > bronze : gold < bronze) << s << " " << e;
            }
        }
    }
    std::vector<int> lost;
    // Lost events must map to no stage, a stage index at or past STAGE_COUNT, and still carry a
    // positive silver score.
    for (const auto& [index, ranking] : logic.GetLostEvents(false)) {
        lost.push_back(index);
        const DisciplineEvent& event = logic.GetEvents()[index];
        EXPECT_GE(EventLogic::GetStageByCompetitionAndEvent(event.competitionType, event.event - 1),
                  static_cast<int>(EventLogic::STAGE_COUNT))
            << index;
        EXPECT_GT(ranking.scores[EventLogic::MEDAL_SILVER], 0.0f) << index;
    }
    // The lost events must be exactly these four indices, in the order GetLostEvents returns them.
    EXPECT_EQ(lost, (std::vector<int>{1, 5, 8, 12}));
    // Seven tournaments of four event slots each must match SampleEvents::TOURNAMENTS.
    for (unsigned int t = 0; t < 7; ++t) {
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(logic.GetTournament(t).eventIndex[slot], SampleEvents::TOURNAMENTS[t][slot]) << t;
        }
    }
    EXPECT_TRUE(logic.IsHighestWins(CURLING_COMPETITION));
    EXPECT_FALSE(logic.IsHighestWins(BIATHLON_COMPETITION));
    EXPECT_EQ(logic.GetDisplayFormat(SKIING_DOWNHILL), Highscore::DISPLAYFORMAT_TIME);
    EXPECT_GT(logic.GetEventByIndex(0)->GetHappyScore(false), 0.0f);
}

// The second Build writes over the files and folders the first one left, and it must still
// succeed. error carries over from the first call, so a message from the second is the one shown.
TEST(SampleDiscBuilder, BuildsAgainOverAnEarlierDisc) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleDiscBuilder().Build(disc.Path(), error)) << error;
    EXPECT_TRUE(SampleDiscBuilder().Build(disc.Path(), error)) << error;
}

TEST(SampleDiscBuilder, ReportsAFolderThatCannotBeMade) {
    TempFolder disc;
    // A plain file named "data" takes a path where the builder must make a folder. Build must then
    // fail and say why in error.
    TempFolder::WriteFile(disc.Path() / "data", "a file where a folder must go");
    std::string error;
    EXPECT_FALSE(SampleDiscBuilder().Build(disc.Path(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
