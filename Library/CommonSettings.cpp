/*
 * Fills the shared settings from the configuration's XML and from the serializer. ParseFile parses
 * a whole file, picks one section below the root and hands it to ParseNode, which calls one reader
 * for each known child element. Each reader overwrites only its own fields, so a section read
 * later replaces values element by element. Language names map both ways through fixed tables, and
 * some values read from data are range-checked, with a warning when the old value is kept.
 */
#include "Library/CommonSettings.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/FPSHistory.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <memory>

namespace {

// The strap reminder is no game state: it runs once during start-up, so a configuration that
// starts with it starts the states with the logos.
constexpr const char* STRAP_REMINDER_STATE = "StrapReminderState";
constexpr const char* STRAP_REMINDER_REPLACEMENT = "LogoState";

// Pairs a configuration word with its language for the case-insensitive search in SetLanguage.
struct LanguageName {
    const char* name;
    CommonSettings::Language language;
};

// In the order the names are tested.
constexpr LanguageName LANGUAGE_NAMES[] = {
    {"german", CommonSettings::LANGUAGE_GERMAN},   {"english", CommonSettings::LANGUAGE_ENGLISH},
    {"spanish", CommonSettings::LANGUAGE_SPANISH}, {"italian", CommonSettings::LANGUAGE_ITALIAN},
    {"dutch", CommonSettings::LANGUAGE_DUTCH},     {"french", CommonSettings::LANGUAGE_FRENCH},
};

}  // namespace

CommonSettings::~CommonSettings() = default;

void CommonSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CommonSettings", name);
    serializer->Update("minGameElemDisplayDist", &minGameElemDisplayDist);
    serializer->Hint("quality", "combobox [Low][Medium][High]");
    // The serializer works on an int, so the enum goes through a copy; on reading, a value outside
    // 0 to 2, such as 5, is reported and the previous quality stays.
    int qualityValue = quality;
    serializer->Update("quality", &qualityValue);
    if (qualityValue >= QUALITY_LOW && qualityValue <= QUALITY_HIGH) {
        quality = static_cast<Quality>(qualityValue);
    } else {
        Warning("CommonSettings: quality %d is none of 0 to 2; %d kept\n", qualityValue, quality);
    }
    serializer->Update("gameSpeedFactor", &gameSpeedFactor);
    serializer->Update("gameIsPaused", &gameIsPaused);
    serializer->Update("physicsActive", &physicsActive);
    serializer->Update("gameIsFixedFrameRate", &gameIsFixedFrameRate);
    serializer->SectionEnd();
}

void CommonSettings::ParseFile(const char* path, const char* section) {
    XmlParser parser;
    // The parsed tree is owned here and deleted when ParseFile returns.
    const std::unique_ptr<XmlNode> root(parser.ParseFile(path));
    if (root) {
        ParseNode(root->GetChild(section));
    }
}

void CommonSettings::ParseNode(XmlNode* node) {
    if (!node) {
        return;
    }
    if (const XmlNode* element = node->GetChild("GameState")) {
        ParseGameState(*element);
    }
    if (const XmlNode* element = node->GetChild("Screen")) {
        ParseScreen(*element);
    }
    if (const XmlNode* element = node->GetChild("ProjectPath")) {
        projectPath = element->GetAttributeValue("name", "");
    }
    if (const XmlNode* element = node->GetChild("CommonPath")) {
        commonPath = element->GetAttributeValue("name", "");
    }
    if (const XmlNode* element = node->GetChild("SourcePath")) {
        sourcePath = element->GetAttributeValue("name", "");
    }
    if (const XmlNode* element = node->GetChild("Language")) {
        ParseLanguage(*element);
    }
    if (const XmlNode* element = node->GetChild("Debug")) {
        ParseDebug(*element);
    }
    if (const XmlNode* element = node->GetChild("Editor")) {
        editorHighlight = element->GetAttributeValueBool("highlight", true);
    }
}

// The parameter list is never cleared: a state named in both sections gets the parameters of
// both.
void CommonSettings::ParseGameState(const XmlNode& node) {
    // A missing name leaves the start state empty.
    startState = node.GetAttributeValue("name", "");
    if (startState == STRAP_REMINDER_STATE) {
        startState = STRAP_REMINDER_REPLACEMENT;
    }
    // No competition named is no competition, not an unknown one.
    const char* const competition = node.GetAttributeValue("competition", "");
    // A name that matches no competition is reported by CompetitionFromName and also gives
    // NO_COMPETITION.
    startCompetition = competition[0] != '\0' ? CompetitionFromName(competition)
                                              : NO_COMPETITION;
    startLevel = node.GetAttributeValue("level", "");
    startEvent = node.GetAttributeValueInt("event", 0);
    // Every attribute is appended in the order the node holds them, including name, competition,
    // level and event.
    for (const XmlAttribute* attribute : node.attributes) {
        startStateParams.push_back({attribute->name, attribute->value});
    }
}

void CommonSettings::ParseScreen(const XmlNode& node) {
    // Each attribute that is not found is reset to its default, so a platform Screen element that
    // names only vsync sets the size back to 1024 by 768.
    screenWidth = node.GetAttributeValueInt("width", 1024);
    screenHeight = node.GetAttributeValueInt("height", 768);
    fullScreen = node.GetAttributeValueBool("fullScreen", false);
    vsync = node.GetAttributeValueBool("vsync", true);
    // The frame time is the mean of this many frames: fewer than one cannot be averaged.
    const int smoothing = node.GetAttributeValueInt("timeSmoothing", 10);
    if (smoothing >= 1) {
        timeSmoothing = smoothing;
    } else {
        Warning("CommonSettings: timeSmoothing %d is below 1; %d kept\n", smoothing, timeSmoothing);
    }
    // Without a mode, the width and height just read stay; a known mode replaces them with its
    // framebuffer size.
    const char* const mode = node.GetAttributeValue("mode", "");
    if (mode[0] == '\0') {
        return;
    }
    const GraphicsManager* const graphics = GraphicsManager::Instance();
    // screenMode is overwritten before the check, so an unknown name also clears a mode chosen by
    // an earlier section.
    screenMode = graphics->StringToScreenMode(mode);
    if (screenMode == SCREEN_MODE_COUNT) {
        // A mode of no size: the sizes stay as they are.
        Warning("CommonSettings: unknown screen mode '%s'\n", mode);
        return;
    }
    screenWidth = graphics->GetFramebufferWidth(screenMode);
    screenHeight = graphics->GetFramebufferHeight(screenMode);
}

// A region of "us" changes only the region: the language chosen before stays.
void CommonSettings::ParseLanguage(const XmlNode& node) {
    // A Language element without a name falls back to "english" and so resets the language, while
    // an unknown name keeps the current one.
    SetLanguage(String(node.GetAttributeValue("name", "english")));
    // Only "us", in any case, changes the region; any other value, "eu" included, leaves it as it
    // was, so a later section cannot set Europe back.
    if (String(node.GetAttributeValue("region", "eu")).CompareNoCase("us") == 0) {
        region = REGION_AMERICA;
    }
}

void CommonSettings::ParseDebug(const XmlNode& node) {
    force16 = node.GetAttributeValueBool("force16", false);
    onScreenDisplayEnabled = node.GetAttributeValueBool("onScreenDebug", false);
    memUsageEnabled = node.GetAttributeValueBool("memUsage", false);
    systemMemUsageEnabled = node.GetAttributeValueBool("systemMemUsage", false);
    fpsHistoryEnabled = node.GetAttributeValueBool("fpsHistory", false);
    logSoundEvents = node.GetAttributeValueBool("logSoundEvents", false);
    renderMemoryMap = node.GetAttributeValueBool("memoryMap", false);
    playVideos = node.GetAttributeValueBool("playVideos", true);
    debugOutput = node.GetAttributeValueBool("debugOutput", true);
    // A limit below zero means none, as zero does.
    const int polyLimit = node.GetAttributeValueInt("polyLimit", 0);
    FPSHistory::Instance()->SetPolyCountLimit(polyLimit > 0 ? static_cast<u32>(polyLimit) : 0u);
    miniMapSize = node.GetAttributeValueInt("miniMapSize", 200);
    // The height is read as a whole number, and an element without the attribute gives 200, not
    // the field's default of 100.
    miniMapCamHeight = static_cast<float>(node.GetAttributeValueInt("miniMapCamHeight", 200));
    isMarketingBuild = node.GetAttributeValueBool("marketingBuild", false);
}

// The first table entry equal to name without regard to case wins, so "GERMAN" gives
// LANGUAGE_GERMAN.
void CommonSettings::SetLanguage(const String& name) {
    for (const LanguageName& entry : LANGUAGE_NAMES) {
        if (name.CompareNoCase(entry.name) == 0) {
            language = entry.language;
            return;
        }
    }
}

const char* CommonSettings::GetLanguageString(Language language) {
    switch (language) {
        case LANGUAGE_GERMAN: return "german";
        case LANGUAGE_FRENCH: return "french";
        case LANGUAGE_SPANISH: return "spanish";
        case LANGUAGE_ITALIAN: return "italian";
        default: return "english";
    }
}

// Unlike GetLanguageString, this has its own entry for Dutch; any value not listed gives the
// English form.
const char* CommonSettings::GetLanguageShortString(Language language) {
    switch (language) {
        case LANGUAGE_GERMAN: return "ger";
        case LANGUAGE_FRENCH: return "fre";
        case LANGUAGE_SPANISH: return "spa";
        case LANGUAGE_ITALIAN: return "ita";
        case LANGUAGE_DUTCH: return "dutch";
        default: return "eng";
    }
}
