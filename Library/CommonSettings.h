#pragma once
#include "Library/Base/Object.h"
#include "Library/CompetitionType.h"
#include "Library/Graphics/ScreenMode.h"
#include "Library/ParamEntry.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class XmlNode;

enum Region : int {
    REGION_EUROPA = 0,
    REGION_AMERICA = 1,
    REGION_JAPAN = 2,
    REGION_UNITED_KINGDOM = 3,
    REGION_COUNT = 4,
};

enum Quality : int {
    QUALITY_LOW = 0,
    QUALITY_MEDIUM = 1,
    QUALITY_HIGH = 2,
};

// The settings the whole program reads at start-up: the state to start in with its
// parameters, the screen, the frame-time smoothing, the data roots, language and region, and
// the debug switches. The constructor gives the defaults; the entry point then reads the
// configuration file twice, section "Common" and then the platform's section "Wii", so the
// platform overrides the common values element by element; last, the global settings file
// may change the few tunables that Serialize names.
//
// The program uses Instance(); a test makes its own object to start from the defaults.
class CommonSettings : public Singleton<CommonSettings>, public Object {
public:
    enum Language : int {
        LANGUAGE_ENGLISH = 0,
        LANGUAGE_GERMAN = 1,
        LANGUAGE_FRENCH = 2,
        LANGUAGE_SPANISH = 3,
        LANGUAGE_ITALIAN = 4,
        LANGUAGE_DUTCH = 5,
        LANGUAGE_COUNT = 6,
    };

    static constexpr const char* CONFIG_FILE = "common/config.xml";
    static constexpr const char* COMMON_SECTION = "Common";
    static constexpr const char* PLATFORM_SECTION = "Wii";

    CommonSettings() = default;
    ~CommonSettings() override;

    // The tunables of the global settings file.
    void Serialize(Serializer* serializer, const char* name) override;

    // Applies the section of that name below the file's root element; a missing file or
    // section changes nothing.
    void ParseFile(const char* path, const char* section);
    // Applies the elements of one section, each found by name; a missing element leaves its
    // fields as they are, a missing attribute gives the attribute's default.
    void ParseNode(XmlNode* node);

    void SetLanguage(Language newLanguage) { language = newLanguage; }
    // One of the six names, in any case; any other name leaves the language as it is.
    void SetLanguage(const String& name);
    // The word of localised file names: Dutch and unknown values read the English files.
    static const char* GetLanguageString(Language language);
    // The short form used in the save banner's picture name.
    static const char* GetLanguageShortString(Language language);

    String startState;
    String startLevel;
    CompetitionType startCompetition = NO_COMPETITION;
    int startEvent = 0;
    std::vector<ParamEntry> startStateParams;
    int screenWidth = 1024;
    int screenHeight = 768;
    ScreenMode screenMode = SCREEN_MODE_COUNT;  // none chosen
    bool fullScreen = false;
    bool vsync = true;
    // Frames averaged for the frame time; always at least 1.
    int timeSmoothing = 10;
    // The general random generator's seed at start-up; below 0 the console's clock gives it, so
    // that every game differs. A scripted run at a fixed frame time names one: its draws (the
    // sled's speed jitter among them) then come out the same in every run of the script.
    int randomSeed = -1;
    float minGameElemDisplayDist = 300.0f;
    Quality quality = QUALITY_HIGH;
    String programPath;
    String projectPath;  // the platform data root, "<PP>"
    String commonPath;   // the common data root, "<CP>"
    String fontTexturePath = "<CP>\\misc\\fonts\\<TP>\\";
    String sourcePath;
    float gameSpeedFactor = 1.0f;  // game time against real time
    bool gameIsPaused = false;
    bool doSingleStep = false;
    bool physicsActive = true;
    bool gameIsFixedFrameRate = false;
    float fixedFrameRate = 1.0f / 60.0f;
    bool force16 = false;
    bool onScreenDisplayEnabled = false;
    bool memUsageEnabled = false;
    bool systemMemUsageEnabled = false;
    bool fpsHistoryEnabled = false;
    bool logSoundEvents = false;
    bool renderMemoryMap = false;
    bool playVideos = true;
    bool debugOutput = true;
    int miniMapSize = 200;
    float miniMapCamHeight = 100.0f;
    bool doControllerTest = true;
    bool editorHighlight = true;
    bool isBinaryConversion = false;
    bool isMarketingBuild = false;
    Language language = LANGUAGE_ENGLISH;
    Region region = REGION_EUROPA;

private:
    void ParseGameState(const XmlNode& node);
    void ParseScreen(const XmlNode& node);
    void ParseLanguage(const XmlNode& node);
    void ParseDebug(const XmlNode& node);
};
