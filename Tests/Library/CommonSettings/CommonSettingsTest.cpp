/*
 * Checks CommonSettings, which is filled from the Common section and then the platform section of
 * a configuration file, and whose tunables are later serialized. An element sets the values it
 * governs and takes defaults for the attributes it leaves out, so a later section overrides
 * element by element rather than attribute by attribute. Parameters of GameState elements
 * accumulate instead. Names of languages, screen modes and competitions map to enums, with unknown
 * ones reported or ignored, and the polygon limit goes to the shared FPSHistory.
 */
#include "Library/CommonSettings.h"
#include "Library/Main/GameState.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/FPSHistory.h"
#include "Library/File/FileSystem.h"
#include "Library/Serialization/Serializer.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Copies the start state's parameters into plain string pairs, so that whole lists, with their
// order and repeats, can be compared in one expectation.
Params ParamsOf(const CommonSettings& settings) {
    Params params;
    for (const GameState::ParamEntry& entry : settings.startStateParams) {
        params.emplace_back(entry.name.c_str(), entry.value.c_str());
    }
    return params;
}

// Fresh settings read from a configuration file on a disc of their own.
class CommonSettingsFile : public testing::Test {
protected:
    void SetUp() override { FileSystem::Instance()->Init(); }

    // Reads the two sections in the entry point's order.
    void Load(const std::string& common, const std::string& wii) {
        // Both sections go in one file, with Wii as the platform section that the second ParseFile
        // reads. The common section must be parsed first for the platform one to override it.
        disc.Write(CommonSettings::CONFIG_FILE,
                   "<Config>\n<Common>" + common + "</Common>\n<Wii>" + wii + "</Wii>\n</Config>\n");
        settings.ParseFile(CommonSettings::CONFIG_FILE, CommonSettings::COMMON_SECTION);
        settings.ParseFile(CommonSettings::CONFIG_FILE, CommonSettings::PLATFORM_SECTION);
    }

    FileTestDisc disc;
    CommonSettings settings;
};

TEST_F(CommonSettingsFile, ThePlatformSectionOverridesTheCommonOneElementByElement) {
    Load("<Screen width='800' height='600' vsync='false'/><CommonPath name='common'/>"
         "<ProjectPath name='pc'/>",
         "<Screen width='640'/><ProjectPath name='wii'/>");
    EXPECT_EQ(settings.screenWidth, 640);
    // The platform's Screen element gives the defaults of what it leaves out.
    EXPECT_EQ(settings.screenHeight, 768);
    EXPECT_TRUE(settings.vsync);
    // Path elements stand apart: the platform section names no CommonPath, so the common value
    // stays while ProjectPath is replaced.
    EXPECT_STREQ(settings.commonPath.c_str(), "common");
    EXPECT_STREQ(settings.projectPath.c_str(), "wii");
}

TEST_F(CommonSettingsFile, GameStatesOfBothSectionsAppendTheirParameters) {
    Load("<GameState name='MainMenuState' level='Curling'/>", "<GameState name='SkiingState' event='2'/>");
    EXPECT_STREQ(settings.startState.c_str(), "SkiingState");
    // The second GameState sets no level, so the first one's level is cleared. The parameters of
    // both stay listed in order.
    EXPECT_STREQ(settings.startLevel.c_str(), "");
    EXPECT_EQ(settings.startEvent, 2);
    EXPECT_EQ(ParamsOf(settings), (Params{{"name", "MainMenuState"},
                                          {"level", "Curling"},
                                          {"name", "SkiingState"},
                                          {"event", "2"}}));
}

TEST_F(CommonSettingsFile, TheStrapReminderStartsTheRunInTheLogoState) {
    Load("<GameState name='StrapReminderState'/>", "");
    // The strap reminder is not started directly: the start state becomes LogoState, while the
    // parameters still carry the name as written.
    EXPECT_STREQ(settings.startState.c_str(), "LogoState");
    EXPECT_EQ(ParamsOf(settings), (Params{{"name", "StrapReminderState"}}));
}

TEST_F(CommonSettingsFile, GameStateParametersKeepTheirOrderAndNameTheStartEvent) {
    Load("<GameState name='SkiingState' level='SkiSlalom' competition='skislalom' event='1'/>", "");
    EXPECT_EQ(ParamsOf(settings), (Params{{"name", "SkiingState"},
                                          {"level", "SkiSlalom"},
                                          {"competition", "skislalom"},
                                          {"event", "1"}}));
    EXPECT_STREQ(settings.startLevel.c_str(), "SkiSlalom");
    // Besides being listed as parameters, the level, competition and event attributes also fill
    // their own fields.
    EXPECT_EQ(settings.startCompetition, SKIING_SLALOM);
    EXPECT_EQ(settings.startEvent, 1);
}

TEST_F(CommonSettingsFile, AnUnknownCompetitionIsReportedAndNamesNone) {
    const int warnings = Debug::Instance()->GetWarningCount();
    Load("<GameState name='SkiingState' competition='Luge'/>", "");
    EXPECT_EQ(settings.startCompetition, NO_COMPETITION);
    // The count is taken relative to the running total, since Debug is shared across tests;
    // exactly one warning is added.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
}

TEST_F(CommonSettingsFile, AScreenModeOverridesTheWidthAndHeightBesideIt) {
    Load("<Screen mode='PAL_16_9_P' width='1280' height='1024' fullScreen='TRUE' timeSmoothing='4'/>", "");
    EXPECT_EQ(settings.screenMode, SCREEN_MODE_PAL_16_9_P);
    // The mode brings its own 640 by 480, which overrides the explicit 1280 by 1024. 'TRUE' in
    // capitals still reads as true.
    EXPECT_EQ(settings.screenWidth, 640);
    EXPECT_EQ(settings.screenHeight, 480);
    EXPECT_TRUE(settings.fullScreen);
    EXPECT_EQ(settings.timeSmoothing, 4);
}

TEST_F(CommonSettingsFile, AnUnknownScreenModeKeepsTheSizes) {
    const int warnings = Debug::Instance()->GetWarningCount();
    Load("<Screen mode='pal_16_9_p' width='800' height='600'/>", "");
    // Mode names must match exactly. The lowercase name is unknown, so it leaves the mode at
    // SCREEN_MODE_COUNT, keeps the explicit sizes and warns once.
    EXPECT_EQ(settings.screenMode, SCREEN_MODE_COUNT);
    EXPECT_EQ(settings.screenWidth, 800);
    EXPECT_EQ(settings.screenHeight, 600);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
}

// The frame time is averaged over this many frames: fewer than one is refused.
TEST_F(CommonSettingsFile, ATimeSmoothingBelowOneIsRefused) {
    Load("<Screen timeSmoothing='3'/>", "<Screen timeSmoothing='0'/>");
    // A refused value is not replaced by a default: the common section's 3 survives the platform's
    // 0.
    EXPECT_EQ(settings.timeSmoothing, 3);
}

TEST_F(CommonSettingsFile, ALanguageInCapitalsIsChosenAndARegionChangesOnlyTheRegion) {
    settings.SetLanguage(CommonSettings::LANGUAGE_ITALIAN);
    Load("<Language name='DUTCH'/>", "<Language name='klingon' region='US'/>");
    // DUTCH in capitals comes from the common section. The platform's unknown 'klingon' changes
    // nothing, so only its region US applies.
    EXPECT_EQ(settings.language, CommonSettings::LANGUAGE_DUTCH);
    EXPECT_EQ(settings.region, REGION_AMERICA);
    // Dutch has no file name word of its own and uses english, while its short form is dutch.
    EXPECT_STREQ(CommonSettings::GetLanguageString(settings.language), "english");
    EXPECT_STREQ(CommonSettings::GetLanguageShortString(settings.language), "dutch");
}

TEST_F(CommonSettingsFile, ALanguageElementWithoutANameChoosesEnglish) {
    settings.SetLanguage(CommonSettings::LANGUAGE_GERMAN);
    Load("", "<Language region='eu'/>");
    // A Language element with no name attribute resets to English, unlike an unknown name, which
    // keeps the previous language. The region 'eu' is accepted in lowercase.
    EXPECT_EQ(settings.language, CommonSettings::LANGUAGE_ENGLISH);
    EXPECT_EQ(settings.region, REGION_EUROPA);
}

TEST_F(CommonSettingsFile, ADebugElementGivesTheDefaultsOfTheSwitchesItLeavesOut) {
    Load("<Debug playVideos='false' memUsage='true' miniMapSize='50' polyLimit='7000'/>",
         "<Debug fpsHistory='true' marketingBuild='true'/>");
    // The platform Debug element resets all that the common one set: playVideos back to true,
    // memUsage to false, both mini map values to 200 and the polygon limit to 0.
    EXPECT_TRUE(settings.playVideos);
    EXPECT_FALSE(settings.memUsageEnabled);
    EXPECT_TRUE(settings.fpsHistoryEnabled);
    EXPECT_TRUE(settings.isMarketingBuild);
    EXPECT_EQ(settings.miniMapSize, 200);
    EXPECT_FLOAT_EQ(settings.miniMapCamHeight, 200.0f);
    EXPECT_EQ(FPSHistory::Instance()->GetPolyCountLimit(), 0u);
}

TEST_F(CommonSettingsFile, DebugAndEditorSwitchesReachTheirFields) {
    Load("<Debug force16='true' onScreenDebug='true' systemMemUsage='true' logSoundEvents='true' "
         "memoryMap='true' debugOutput='false' polyLimit='7000' miniMapCamHeight='150'/>"
         "<Editor highlight='false'/><SourcePath name='src'/>",
         "");
    EXPECT_TRUE(settings.force16);
    // Several attributes are named differently from their fields, such as onScreenDebug, memoryMap
    // and highlight.
    EXPECT_TRUE(settings.onScreenDisplayEnabled);
    EXPECT_TRUE(settings.systemMemUsageEnabled);
    EXPECT_TRUE(settings.logSoundEvents);
    EXPECT_TRUE(settings.renderMemoryMap);
    EXPECT_FALSE(settings.debugOutput);
    EXPECT_EQ(FPSHistory::Instance()->GetPolyCountLimit(), 7000u);
    EXPECT_FLOAT_EQ(settings.miniMapCamHeight, 150.0f);
    EXPECT_FALSE(settings.editorHighlight);
    EXPECT_STREQ(settings.sourcePath.c_str(), "src");
    // The polygon limit lives in the FPSHistory singleton, which outlives the test, so it is set
    // back to 0 for the tests that follow.
    FPSHistory::Instance()->SetPolyCountLimit(0);
}

TEST_F(CommonSettingsFile, AMissingFileOrSectionChangesNothing) {
    // Three inputs are skipped without effect: a file not on the disc, a file with no Common
    // section, and a null node.
    settings.ParseFile("common/missing.xml", CommonSettings::COMMON_SECTION);
    disc.Write(CommonSettings::CONFIG_FILE, "<Config><Other><Screen width='1'/></Other></Config>");
    settings.ParseFile(CommonSettings::CONFIG_FILE, CommonSettings::COMMON_SECTION);
    settings.ParseNode(nullptr);
    // 1024 is the default width, left untouched because the Other section is never read.
    EXPECT_EQ(settings.screenWidth, 1024);
    EXPECT_TRUE(settings.startState.IsEmpty());
    EXPECT_TRUE(settings.startStateParams.empty());
}

TEST(CommonSettingsLanguage, NamesAreTakenWithoutCaseAndUnknownOnesIgnored) {
    const std::pair<const char*, CommonSettings::Language> cases[] = {
        {"German", CommonSettings::LANGUAGE_GERMAN},   {"ENGLISH", CommonSettings::LANGUAGE_ENGLISH},
        {"spanish", CommonSettings::LANGUAGE_SPANISH}, {"Italian", CommonSettings::LANGUAGE_ITALIAN},
        {"dUtCh", CommonSettings::LANGUAGE_DUTCH},     {"french", CommonSettings::LANGUAGE_FRENCH},
        {"", CommonSettings::LANGUAGE_FRENCH},         {"deutsch", CommonSettings::LANGUAGE_FRENCH},
    };
    CommonSettings settings;
    // The rows run in order on one object. The empty and unknown names keep French from the row
    // before, so reordering the rows would change what they expect.
    for (const auto& [name, language] : cases) {
        settings.SetLanguage(String(name));
        EXPECT_EQ(settings.language, language) << name;
    }
}

TEST(CommonSettingsLanguage, FileNameWordsAndShortForms) {
    using L = CommonSettings;
    const std::tuple<CommonSettings::Language, const char*, const char*> cases[] = {
        {L::LANGUAGE_ENGLISH, "english", "eng"}, {L::LANGUAGE_GERMAN, "german", "ger"},
        {L::LANGUAGE_FRENCH, "french", "fre"},   {L::LANGUAGE_SPANISH, "spanish", "spa"},
        {L::LANGUAGE_ITALIAN, "italian", "ita"}, {L::LANGUAGE_DUTCH, "english", "dutch"},
        {L::LANGUAGE_COUNT, "english", "eng"},
    };
    for (const auto& [language, word, shortForm] : cases) {
        // Dutch and the out-of-range LANGUAGE_COUNT both give english as the word. The short form
        // is dutch for Dutch and eng for LANGUAGE_COUNT.
        EXPECT_STREQ(CommonSettings::GetLanguageString(language), word);
        EXPECT_STREQ(CommonSettings::GetLanguageShortString(language), shortForm);
    }
}

// Answers the keys it holds and records what was asked, as a settings file would be read.
class KeyedReader : public Serializer {
public:
    explicit KeyedReader(std::map<std::string, float> values) : values(std::move(values)) {}

    // Reports reading, so Serialize takes values in rather than writing them out.
    bool IsWriting() override { return false; }
    // Object, pointer, string, vector, colour and matrix keys are neither answered nor recorded.
    // As a result, asked lists only the int, float and bool keys plus the section marks.
    void Update(const char*, Object*) override {}
    void Update(const char*, GameElementPointer&) override {}
    void Update(const char* key, int* value) override { Read(key, value); }
    void Update(const char* key, float* value) override { Read(key, value); }
    void Update(const char* key, bool* value) override { Read(key, value); }
    void Update(const char*, String&) override {}
    void Update(const char*, Vector3*) override {}
    void Update(const char*, FRect*) override {}
    void Update(const char*, Vector2*) override {}
    void Update(const char*, Vector4*) override {}
    void Update(const char*, Color*) override {}
    void Update(const char*, Quaternion*) override {}
    void Update(const char*, Matrix3*) override {}
    void Update(const char*, Matrix4*) override {}
    void Section(const char* type, const char* name) override {
        asked.push_back(std::string("[") + type + "] " + name);
    }
    void SectionEnd() override { asked.push_back("}"); }

    std::vector<std::string> asked;

private:
    // Every key asked is recorded in order. A key missing from values leaves the field as it was,
    // and a found float is converted to the field's type, so 1.0 becomes 1 and 0.0 becomes false.
    template <typename T>
    void Read(const char* key, T* value) {
        asked.push_back(key);
        const auto found = values.find(key);
        if (found != values.end()) {
            *value = static_cast<T>(found->second);
        }
    }
    std::map<std::string, float> values;
};

TEST(CommonSettingsSerialize, TheGlobalSettingsChangeOnlyTheTunables) {
    CommonSettings settings;
    KeyedReader reader({{"minGameElemDisplayDist", 150.0f},
                        {"quality", 1.0f},
                        {"gameSpeedFactor", 0.5f},
                        {"physicsActive", 0.0f}});
    settings.Serialize(&reader, "Settings");
    // Six keys are asked inside one section opened as CommonSettings named Settings. gameIsPaused
    // and gameIsFixedFrameRate are asked but not given, so they keep their values.
    EXPECT_EQ(reader.asked, (std::vector<std::string>{"[CommonSettings] Settings", "minGameElemDisplayDist",
                                                      "quality", "gameSpeedFactor", "gameIsPaused",
                                                      "physicsActive", "gameIsFixedFrameRate", "}"}));
    EXPECT_FLOAT_EQ(settings.minGameElemDisplayDist, 150.0f);
    // The value 1.0, converted to an int, gives QUALITY_MEDIUM.
    EXPECT_EQ(settings.quality, QUALITY_MEDIUM);
    EXPECT_FLOAT_EQ(settings.gameSpeedFactor, 0.5f);
    EXPECT_FALSE(settings.physicsActive);
    EXPECT_FALSE(settings.gameIsPaused);
}

TEST(CommonSettingsSerialize, AQualityOfNoLevelIsRefused) {
    CommonSettings settings;
    KeyedReader reader({{"quality", 7.0f}});
    settings.Serialize(&reader, "Settings");
    // 7 names no quality level, so the setting keeps its default, QUALITY_HIGH.
    EXPECT_EQ(settings.quality, QUALITY_HIGH);
}

}  // namespace
