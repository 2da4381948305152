/*
 * Runs MainProgram::Init and Exit with an observer on ProgramSteps that calls Look after each
 * step. Look reads every probe, a lambda turning one service's visible state into a string,
 * compares the strings with the previous snapshot and appends the names of those that differ to
 * changes. SetUp must write the disc files, spoil shared singleton state and take the baseline
 * snapshot before it sets the observer, since every step is measured from that baseline. TearDown
 * removes the observer, shuts the program down and hands back the callbacks SetUp saved.
 */
#include "Game/Bink/BinkPlayer.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameStates/StrapReminderState.h"
#include "Game/Main.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Game/VisualFx/ParticleFxPresets.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/CommonSettings.h"
#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/Render3d.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Library/Main/CastManager.h"
#include "Tests/Support/FreshCast.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Library/File/DataFileTestDisc.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"
#include "Tools/Texture/TgaWriter.h"
#include "Tests/Support/HeadlessGraphics.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tests/Support/SavedStartSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The program's start-up and shut-down orders, watched through what each service shows of
// itself after every step: the list of what changed, step by step, must be the order in which
// the services come up and go down. A call that moves to another step, or goes, changes the
// list.
namespace {

// Init only sets isInitialized and reports success, and every other hook succeeds without effect,
// so entering, updating or leaving this state changes no probe by itself.
class OrderState : public GameState {
public:
    bool Init() override {
        isInitialized = true;
        return true;
    }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return "OrderState"; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }
};

// One type under two names: the start state setting and Switch use the first, PushOverlay the
// second, each made through the factory from this string.
const FactoryRegister<GameState, OrderState> orderStateRegister("OrderState");
const FactoryRegister<GameState, OrderState> orderOverlayRegister("OrderOverlay");

// The game's own callbacks, counting the hooks that show nothing of themselves yet.
class CountedMain : public Main {
public:
    void InitFonts() override {
        ++fonts;
        Main::InitFonts();
    }
    // Each override counts before calling the base, so the program's own behaviour is kept while
    // its calls show in the fonts and game hooks probes.
    void OnInit() override {
        ++inits;
        Main::OnInit();
    }
    void OnExit() override {
        ++exits;
        Main::OnExit();
    }
    int fonts = 0;
    int inits = 0;
    int exits = 0;
};

// Scans the mounted archives slot by slot and needs an exact match, so the path must be given as
// it was opened, such as "data/VAZ.dat".
bool IsMounted(const char* name) {
    DataFileSystem* const archives = DataFileSystem::Instance();
    for (u32 slot = 0; slot < archives->GetNumDataFiles(); ++slot) {
        if (std::strcmp(archives->GetDataFileName(slot), name) == 0) {
            return true;
        }
    }
    return false;
}

// False both when the cast is missing and when it lacks the member, so a cast destroyed by
// SpoilWhatEarlierTestsBuilt reads the same as one without the member.
bool HasMember(const char* cast, const char* member) {
    Cast* const found = CastManager::Instance()->FindCast(cast);
    return found != nullptr && found->FindMember(member, 0) != nullptr;
}

// One-character strings let a probe join several facts into one value, as the rumble probe's "1" +
// "0" = "10" does; a change in either part changes the whole.
std::string Flag(bool value) {
    return value ? "1" : "0";
}

// DataFileTest::Disc supplies root and Put, which write the files the program reads.
class ProgramOrder : public DataFileTest::Disc {
protected:
    struct Probe {
        const char* name;
        std::function<std::string()> read;
    };

    void SetUp() override {
        // Runs first so root exists before WriteDisc.
        DataFileTest::Disc::SetUp();
        // A skip returns from SetUp with program still null, which TearDown checks to leave the
        // program alone.
        if (!StartHeadlessGraphics()) {
            GTEST_SKIP() << "no GL context can be made here";
        }
        // The start-up's strap reminder on the real clock stood its 20 s in every test.
        StrapReminderState::SetClock(&QuickReminderClock);
        program = MainProgram::Instance();
        previousCallbacks = program->GetCallbacks();
        callbacks = std::make_unique<CountedMain>();
        saved = std::make_unique<SavedStartSettings>();
        settings = CommonSettings::Instance();
        // Must match the factory registration above, or the start-up would have no state to make.
        settings->startState = "OrderState";
        settings->startStateParams.clear();
        settings->startCompetition = SKIING_SLALOM;
        settings->startLevel = "skislalom";
        settings->startEvent = 1;
        settings->commonPath = "common";
        settings->projectPath = "wii";
        settings->language = CommonSettings::LANGUAGE_ENGLISH;
        // 300 differs from the 123 written into global.txt, so the step that reads that file shows
        // as a change of the settings probe.
        settings->minGameElemDisplayDist = 300.0f;
        // The disc files must exist before the file system starts and the start archive is opened.
        WriteDisc();
        FileSystem::Instance()->Init();
        DataFileSystem::Instance()->Open("data/VAZ.dat", DataFileSystem::OM_ASYNC, DataFileSystem::MH_MEM1);
        String::isInVAZ = true;
        // No camera stack yet, so that the start-up's camera step shows.
        CameraManager::Instance()->Exit();
        // Comes before MakeProbes, whose baseline must already hold the spoilt values.
        SpoilWhatEarlierTestsBuilt();
        MakeProbes();
        // Set last: Look compares against probes and last from the very first step on.
        program->GetSteps().SetObserver([this](ProgramSteps::Step) { Look(); });
    }

    void TearDown() override {
        // Runs before the null check, so the clock is cleared however far SetUp got.
        StrapReminderState::SetClock(nullptr);
        if (program == nullptr) {
            return;
        }
        // Removing the observer first keeps Exit's steps from calling Look on a fixture that is
        // being taken down.
        program->GetSteps().SetObserver(nullptr);
        program->Exit();
        callbacks.reset();
        program->SetCallbacks(previousCallbacks);
        saved.reset();
        EventLogic::Instance()->SetCurrentEvent(nullptr);
        CameraManager::Instance()->Exit();
        LoadingScreen::Instance()->Exit();
        GraphicsManager::Instance()->Exit();
        DataFileTest::Disc::TearDown();
    }

    // Each archive holds one plain entry, giving the file system a well-formed archive to mount.
    void WriteEmptyArchive(const char* path) {
        Put(path, DataFileTest::BuildArchive({{"a.txt", DataFileTest::ToBytes("snow"),
                                               ArchiveWriter::Storage::Plain}}));
    }

    void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        Put(path, DataFileTest::ToBytes(text));
    }

    void WriteDisc() {
        for (const char* archive : {"data/VAZ.dat", "data/Sound.dat", "data/Characters.dat"}) {
            WriteEmptyArchive(archive);
        }
        // The loading screen's snowflake, so that the loading screen's start shows in the
        // textures held.
        const std::vector<std::uint8_t> white(8 * 8 * 4, 0xFF);
        std::vector<std::uint8_t> tga;
        std::string error;
        // An ASSERT in this void helper returns only from WriteDisc; SetUp goes on, though the
        // test is marked failed.
        ASSERT_TRUE(TgaWriter::Write(white, 8, 8, TgaWriter::Options{}, tga, error)) << error;
        std::filesystem::create_directories(root / "common/menu/textures");
        Put("common/menu/textures/snowflake.tga", tga);
        // The debug font as a glyph strip (two glyphs) and the English texts.
        std::vector<std::uint8_t> strip(6 * 4 * 4, 0);
        for (int y = 0; y < 4; ++y) {
            for (int x : {0, 4}) {
                // In every row 8 bytes from pixel 0 and from pixel 4 are set, whitening pixels 0–1
                // and 4–5, so two glyph columns stand apart with a black gap at 2–3, one for each
                // character of charset AB.
                std::fill_n(strip.begin() + (y * 6 + x) * 4, 8, 0xFF);
            }
        }
        std::vector<std::uint8_t> stripTga;
        ASSERT_TRUE(TgaWriter::Write(strip, 6, 4, TgaWriter::Options{}, stripTga, error)) << error;
        std::filesystem::create_directories(root / "common/misc/fonts/Textures");
        Put("common/misc/fonts/Textures/debug.tga", stripTga);
        WriteFile("common/misc/fonts/debug.txt", "charset AB\n");
        // Text 1 is what the texts probe reads with GetText(1, 0), so loading this file shows as
        // its change to "Ready".
        WriteFile("common/Text/text_english.csv", "1;Ready\r\n");
        // STRM_MENU is the stream the go-down test plays as its voice-over line.
        WriteFile("common/Sound/streams.txt", "\"STRM_MENU\" \"music/menu_loop\"\n");
        WriteFile("common/Sound/Shared.txt", "");
        WriteFile("common/Sound/VoEngState.txt", "");
        WriteFile("common/Settings/global.txt",
                  "OBJECT START\nclass type: \"CommonSettings\"\n[CommonSettings] \"Common Settings\"\n"
                  "{\n    \"minGameElemDisplayDist\" 123\n}\n");
    }

    // The event table as its probe sees it: how many events, and the first one's level.
    static std::string EventTable(const EventLogic& events) {
        // The count followed by the first level, "0" for an empty table, so a rewritten level
        // changes the string even when the count stays the same.
        const std::vector<DisciplineEvent>& table = events.GetEvents();
        return std::to_string(table.size()) + (table.empty() ? "" : table.front().level.c_str());
    }

    // An earlier test of this program may have built the event table and the characters
    // already, and left the loading screen showing: the entries the probes read are spoilt
    // and the screen unseen, as in a fresh program, so that what the start-up does shows.
    static void SpoilWhatEarlierTestsBuilt() {
        // With the level cleared, the events probe changes again when the start-up fills it in.
        if (DisciplineEvent* const first = EventLogic::Instance()->GetEventByIndex(0)) {
            first->level = "";
        }
        // Slot 7 is the one the characters probe reads.
        CharacterManager::Instance()->GetCustomizationOptions(7).SetName("");
        LoadingScreen::Instance()->SetOpacity(0.0f);
        LoadingScreen::Instance()->isActive = false;
        SpectatorSettings::Instance()->OnGameStateExit();
        // The program's persistent casts outlive its shut-down.
        for (const char* name : {"Misc", "Global", "Menu"}) {
            DestroyEveryCastNamed(name);
        }
    }

    // What every service shows of itself.
    void MakeProbes() {
        // The probes that capture this read program and callbacks each time they run instead.
        EventLogic* const events = EventLogic::Instance();
        probes = {
            {"start state", [this] { return std::string(program->GetNextGame().c_str()); }},
            {"events", [events] { return EventTable(*events); }},
            {"current event", [events] { return Flag(events->GetCurrentEvent() != nullptr); }},
            {"shortcuts",
             [] { return std::to_string(FileSystem::Instance()->GetShortcuts().size()); }},
            {"textures", [] { return std::string(TextureManager::Instance()->GetCommonPath().c_str()); }},
            {"texture count", [] { return std::to_string(TextureManager::Instance()->Count()); }},
            {"image-space targets",
             [] { return Flag(VisualFxImageSpace::Instance()->areRenderTargetsCreated); }},
            {"2d", [] { return Flag(Render2d::Instance()->IsInitialised()); }},
            {"save games", [] { return Flag(SaveGameManager::Instance()->IsInitialized()); }},
            {"cameras", [] {
                 // The stack count followed by a flag for an active camera 0, such as "01", so a
                 // change in either marks the cameras probe.
                 const CameraManager* const cameras = CameraManager::Instance();
                 return std::to_string(cameras->GetStackCount()) + Flag(cameras->GetActiveCamera(0) != nullptr);
             }},
            {"text display", [] { return Flag(TextDisplay::Instance()->HasFont("debug")); }},
            {"texts", [] { return std::string(TextManager::Instance()->GetText(1, 0)); }},
            {"messages", [] { return std::to_string(MessageServer::Instance()->GetNameCount()); }},
            {"3d", [] { return Flag(Render3d::Instance()->IsInitialized()); }},
            {"sound engine", [] { return Flag(SoundEngine::Instance()->isInitalised); }},
            {"samples", [] { return Flag(SampleManager::Instance()->IsInitialized()); }},
            {"music", [] { return std::to_string(MusicPlayer::Instance()->GetMappingCount()); }},
            {"sound banks", [] { return std::to_string(AudioRegistry::Instance()->GetGroups().size()); }},
            {"voice-over", [] { return Flag(VoiceOver::Instance()->IsPlaying()); }},
            {"menus", [] { return Flag(MenuManager::Instance()->IsInitialized()); }},
            {"models", [] { return Flag(Granny::Instance()->IsInitialized()); }},
            {"misc cast", [] { return Flag(HasMember("Misc", "Debug Display")); }},
            {"global cast", [] { return Flag(HasMember("Global", "Common Settings")); }},
            {"rumble", [] {
                 return Flag(ForceFeedback::Instance()->IsInitialised()) + Flag(HasMember("Global", "Force Feedback"));
             }},
            {"events in global cast", [] { return Flag(HasMember("Global", "Event Logic")); }},
            {"image space", [] { return Flag(VisualFxImageSpace::Instance()->params != nullptr); }},
            {"particle presets", [] {
                 return Flag(ParticleFxPresets::Instance()->GetEffect(ParticleFxPresets::EFFECT_CHEST) != nullptr);
             }},
            {"spectators", [] { return Flag(HasMember("Global", SpectatorSettings::MEMBER_NAME)); }},
            {"billboards", [] { return Flag(SpectatorSettings::Instance()->HasBillboards()); }},
            {"menu helper", [] {
                 return std::to_string(MenuHelper::Instance()->GetCurveCount()) +
                        Flag(HasMember("Global", "MenuHelper"));
             }},
            {"menu cast", [] { return Flag(HasMember("Menu", "MenuManager")); }},
            {"settings", [] { return std::to_string(CommonSettings::Instance()->minGameElemDisplayDist); }},
            {"characters",
             [] { return std::string(CharacterManager::Instance()->GetCustomizationOptions(7).GetName()); }},
            {"fonts", [this] { return std::to_string(callbacks->fonts); }},
            {"game hooks", [this] { return std::to_string(callbacks->inits) + std::to_string(callbacks->exits); }},
            {"strings", [] { return Flag(String::isInVAZ); }},
            {"loading", [] { return Flag(LoadingScreen::Instance()->isActive); }},
            {"loading opacity", [] { return std::to_string(LoadingScreen::Instance()->GetOpacity()); }},
            {"loading pictures", [] { return std::to_string(LoadingScreen::Instance()->GetPassCount()); }},
            {"cursors", [] { return Flag(Cursors::Instance()->IsCreated()); }},
            {"video", [] { return Flag(BinkPlayer::Instance()->IsInitialized()); }},
            {"start archive", [] { return Flag(IsMounted("data/VAZ.dat")); }},
            {"sound archive", [] { return Flag(IsMounted("data/Sound.dat")); }},
            {"character archive", [] { return Flag(IsMounted("data/Characters.dat")); }},
            {"state", [this] { return Flag(program->GetGame() != nullptr); }},
            {"overlays", [this] { return std::to_string(program->GetOverlays().size()); }},
        };
        // The baseline that Look measures the first step against.
        Snapshot(last);
    }

    // Fills into in probe order, so index i of any snapshot belongs to probes[i].
    void Snapshot(std::vector<std::string>& into) const {
        into.clear();
        for (const Probe& probe : probes) {
            into.push_back(probe.read());
        }
    }

    // After a step: what changed, joined with "+", when anything did.
    void Look() {
        std::vector<std::string> now;
        Snapshot(now);
        std::string changed;
        // Names come in probe order, not in the order they changed within the step: a step that
        // sets the texture path and adds a texture reads "textures+texture count".
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (now[i] != last[i]) {
                changed += (changed.empty() ? "" : "+") + std::string(probes[i].name);
            }
        }
        // A step that changes nothing adds no entry, so the expected lists hold only steps that
        // show.
        if (!changed.empty()) {
            changes.push_back(changed);
        }
        // The next step is then compared with this one rather than with the baseline.
        last = std::move(now);
    }

    MainProgram* program = nullptr;
    MainCallbacks* previousCallbacks = nullptr;
    std::unique_ptr<CountedMain> callbacks;
    CommonSettings* settings = nullptr;
    std::unique_ptr<SavedStartSettings> saved;
    // The go-down test registers it with the camera manager, so it has to live until TearDown's
    // CameraManager Exit.
    Camera camera;
    std::vector<Probe> probes;
    std::vector<std::string> last;
    // One entry per step that changed anything, in the order the steps ran.
    std::vector<std::string> changes;
};

TEST_F(ProgramOrder, TheServicesComeUpInTheirOrder) {
    // Init runs every start-up step, each followed by a Look through the observer.
    ASSERT_TRUE(program->Init());
    // A name repeated in consecutive entries, such as "sound banks", means two separate steps each
    // changed that probe.
    const std::vector<std::string> startUp = {
        "start state",
        "events+current event",
        "shortcuts",
        "textures+texture count",  // the stand-in for missing textures
        "texture count",           // the loading screen's snowflake
        "texture count+image-space targets",
        "2d",
        "save games",
        "cameras",
        "texture count+text display+texts",  // the debug font's page
        "3d",
        "sound engine",
        "samples",
        "music",
        "sound banks",  // the shared bank
        "sound banks",  // the voice-over bank of the language
        "menus",
        "models",
        "misc cast",
        "global cast",
        "rumble",
        "events in global cast",
        "image space",
        "particle presets",
        "spectators",
        "shortcuts+menu helper",  // the theme shortcut of the menu textures
        "menu cast",
        "settings",
        "characters",
        "fonts",
        "game hooks",
        "strings",
        "loading",
        "loading opacity+loading pictures",  // on screen before anything else of the first state
        "cursors",
        "video",
        "start archive",
        "sound archive",
        "character archive",
        "start state+billboards+state",
    };
    EXPECT_EQ(changes, startUp);
}

TEST_F(ProgramOrder, TheServicesGoDownInTheirOrder) {
    // A sound archive with the listed stream, so that a commentator line can be heard.
    SoundArchiveSource source;
    SoundArchiveSource::Sound stream;
    stream.label = "STRM_MENU";
    stream.stream = true;
    stream.pcm.assign(3200, 1000);
    source.sounds.push_back(stream);
    SoundArchiveWriter::Output archive;
    std::string error;
    ASSERT_TRUE(SoundArchiveWriter::Write(source, archive, error)) << error;
    std::filesystem::create_directories(root / "wii/Sound");
    // Written before Init so the start-up's sound steps find the archive.
    Put("wii/Sound/SoundArchive.brsar", archive.archive);
    ASSERT_TRUE(program->Init());
    // Something for every step to take down: a pending switch, an overlay, a name the message
    // server keeps, a voice-over line, the active camera.
    program->Switch("OrderState", {});
    program->PushOverlay("OrderOverlay", {});
    MessageServer::Instance()->GetMessageId("OrderMessage");
    VoiceOver::Instance()->PlayDirect("STRM_MENU");
    CameraManager::Instance()->AddCamera(&camera, "OrderCamera", 0);
    CameraManager::Instance()->SetActiveCamera(&camera, false, 0.0f, 0);
    // The baseline is taken again after the calls above and the start-up's entries are dropped, so
    // changes holds only Exit's steps.
    Snapshot(last);
    changes.clear();
    ASSERT_TRUE(program->Exit());
    // Probes such as fonts, loading and settings never appear here because Exit leaves their
    // values as they were.
    const std::vector<std::string> shutDown = {
        "video",
        "billboards",
        "start state",
        "image space",
        "particle presets",
        "overlays",
        "models+state",
        "character archive",
        "sound archive",
        "cursors",
        "rumble",
        "shortcuts+menu helper",
        "game hooks",
        "2d",
        "3d",
        "messages",
        "menus",
        "texture count",  // the debug font lets its page go
        "text display+texts",
        "texture count+image-space targets",
        "texture count",  // the loading screen lets its snowflake go
        "cameras",
        "voice-over",
        "sound banks",
        "music",
        "sound engine",
        "samples",
        "save games",
        "shortcuts",
    };
    EXPECT_EQ(changes, shutDown);
}

}  // namespace
