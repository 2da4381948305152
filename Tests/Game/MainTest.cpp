/*
 * Tests Main, the game's callbacks object, which MainProgram already holds before any test runs.
 * Main reacts to state switches by preparing the loading screen. Its OnInit seeds Random, from the
 * timer or from CommonSettings' fixed seed, and registers the game's input mapper, which OnExit
 * removes. Main flags choose and fill the system message, and closing that message probes the
 * disc. InitFonts registers the disc's menu, HUD and symbol fonts under their names. The tests
 * share these singletons, so each one puts back the seeds, settings, flags, texts and fonts it
 * changes.
 */
#include "Game/Main.h"

#include "Library/CommonSettings.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Math/Random.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextManager.h"
#include "Library/Text/TextDisplay.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Support/ForcedDiscProbes.h"
#include "Tools/SampleDisc/SampleHudFonts.h"
#include "Tools/SampleDisc/SampleSymbolFont.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(Main, TheGamesHooksAreInPlaceBeforeTheProgramStarts) {
    // Nothing in this test installs the callbacks; they must already be there and be a Main.
    ASSERT_NE(MainProgram::Instance()->GetCallbacks(), nullptr);
    EXPECT_NE(dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks()), nullptr);
}

TEST(Main, ASwitchRequestPreparesTheLoadingScreenForTheNewState) {
    LoadingScreen* const loading = LoadingScreen::Instance();
    // The state name is a string only; the switch is requested with no extra arguments.
    MainProgram::Instance()->GetCallbacks()->OnStateSwitch("LogoState", {});
    // A switch turns the loading screen on but keeps it invisible, at opacity 0 with rendering
    // disabled.
    EXPECT_TRUE(loading->isActive);
    EXPECT_TRUE(loading->IsRenderingDisabled());
    EXPECT_FLOAT_EQ(loading->GetOpacity(), 0.0f);
    // Returns the loading screen singleton to idle so later tests do not find it active.
    loading->EndLoading();
    loading->CleanUp();
}

TEST(Main, InitSeedsTheRandomGenerators) {
    Random::Seed(1);
    // The first draw of seed 1, kept so that reseeding can later be checked to replay the
    // sequence.
    const int unseeded = Random::Int();
    MainProgram::Instance()->GetCallbacks()->OnInit();
    int draws[4];
    for (int& draw : draws) {
        draw = Random::Int();
    }
    // Seeded from the timer: the sequence is no longer the one of seed 1 (that it is by
    // chance is a 1 in 2^60 event).
    Random::Seed(1);
    // Reseeding with 1 replays the sequence, so its first value equals unseeded again. The four
    // draws taken after OnInit are then held against seed 1's second to fifth values.
    EXPECT_EQ(Random::Int(), unseeded);
    bool sameAsSeedOne = true;
    for (int draw : draws) {
        sameAsSeedOne = sameAsSeedOne && draw == Random::Int();
    }
    // The test fails only if all four draws match seed 1.
    EXPECT_FALSE(sameAsSeedOne);
}

// A run that names its seed (a script played at a fixed frame time) draws the seed's sequence
// in every run, not the timer's.
TEST(Main, InitSeedsTheGeneratorWithTheRunsFixedSeed) {
    constexpr int SEED = 7;
    // With randomSeed set, OnInit seeds from 7 instead of the timer, so the four draws match
    // Random::Seed(7)'s first four.
    CommonSettings::Instance()->randomSeed = SEED;
    MainProgram::Instance()->GetCallbacks()->OnInit();
    int draws[4];
    for (int& draw : draws) {
        draw = Random::Int();
    }
    // Put back before the comparison, so later OnInit calls in other tests do not reuse seed 7.
    CommonSettings::Instance()->randomSeed = -1;
    Random::Seed(SEED);
    for (int draw : draws) {
        EXPECT_EQ(draw, Random::Int());
    }
}

TEST(Main, WithNoProblemLeftTheSystemMessageCloses) {
    SystemPopupMessage::systemMessageShow = true;
    // With no flag set, the check closes the message.
    MainProgram::Instance()->GetCallbacks()->OnMainFlagsChanged();
    EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
    // While a problem is flagged the message stays.
    SystemPopupMessage::systemMessageShow = true;
    // SetMainFlag runs the same check itself. A set flag keeps the message shown, and clearing the
    // last flag closes it.
    MainProgram::Instance()->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 0);
    EXPECT_TRUE(SystemPopupMessage::systemMessageShow);
    MainProgram::Instance()->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, false, 0);
    EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
}

// The controller messages' texts, as a language's text file gives them.
std::string ControllerTexts() {
    // The texts are written in the database format TextManager reads. MainFlagMessage fills
    // %number% in the remote messages.
    return TextDatabaseWriter::Write({{Main::TEXT_EXTENSION_CONNECTED, "Take the extension out of remote %number%."},
                                      {Main::TEXT_REMOTE_DISCONNECTED, "Connect remote %number%."},
                                      {Main::TEXT_BOARD_BATTERY, "The board's batteries are empty."},
                                      {Main::TEXT_NOT_ON_BOARD, "Step on the board."},
                                      {Main::TEXT_BOARD_DISCONNECTED, "Connect the board."}});
}

class MainFlagMessages : public testing::Test {
protected:
    void SetUp() override {
        const std::string texts = ControllerTexts();
        TextManager::Instance()->AddText(texts.data(), texts.size());
    }
    // Clears every flag and unloads the texts. It then runs one rumble update, because a message
    // holds rumble off until the next update.
    void TearDown() override {
        for (int flag = 0; flag < MAINFLAG_COUNT; ++flag) {
            program->SetMainFlag(static_cast<MainFlag>(flag), false, 0);
        }
        TextManager::Instance()->Exit();
        ForceFeedback::Instance()->Update(0.0f);
    }

    MainProgram* program = MainProgram::Instance();
    // Null unless the callbacks are a Main; each test asserts this before use.
    Main* main = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
};

TEST_F(MainFlagMessages, TheFirstFlagDecidesAndNamesTheRemoteFromOne) {
    ASSERT_NE(main, nullptr);
    // With only the board flag set, its message shows.
    program->SetMainFlag(MAINFLAG_NOT_ON_BALANCEBOARD, true, 0);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "Step on the board.");
    // The remote message replaces the board one while the board flag is still set. Channel 1 is
    // named remote 2.
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 1);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "Connect remote 2.");
    // Setting the same flag again for another channel renames the remote.
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 2);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "Connect remote 3.");
    // Clearing the remote flag and setting the extension flag shows the extension message, with
    // channel 0 named remote 1.
    program->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, false, 0);
    program->SetMainFlag(MAINFLAG_EXTENSION_CONNECTED, true, 0);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "Take the extension out of remote 1.");
    EXPECT_TRUE(SystemPopupMessage::systemMessageShow);
}

TEST_F(MainFlagMessages, AMessageHoldsRumbleOffUntilTheNextUpdate) {
    ASSERT_NE(main, nullptr);
    ForceFeedback* const rumble = ForceFeedback::Instance();
    program->SetMainFlag(MAINFLAG_BALANCEBOARD_BATTERY, true, 0);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "The board's batteries are empty.");
    // Rumble is off right after the message appears. TearDown's Update(0) is the next update that
    // releases it.
    EXPECT_FALSE(rumble->IsMasterEnabled());
}

TEST(MainFlagText, NumbersOnlyTheRemoteMessages) {
    // Channel 3 prints as remote 4. The board message keeps the placeholder as written.
    EXPECT_STREQ(Main::MainFlagMessage("Remote %number%", MAINFLAG_REMOTE_DISCONNECTED, 3).c_str(), "Remote 4");
    EXPECT_STREQ(Main::MainFlagMessage("Board %number%", MAINFLAG_BALANCEBOARD_DISCONNECTED, 3).c_str(),
                 "Board %number%");
}

TEST(MainInput, InitRegistersTheGamesMapperFirstAndExitTakesItAway) {
    Main* main = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
    ASSERT_NE(main, nullptr);
    InputController* const input = InputController::Instance();
    // Counts relative to before, since earlier tests may already have registered mappers.
    const size_t before = input->GetMapperCount();
    main->OnInit();
    ASSERT_NE(main->GetInputMapper(), nullptr);
    // OnInit adds exactly one mapper.
    EXPECT_EQ(input->GetMapperCount(), before + 1);
    // An action only the game's mapper knows has an answer other than "unknown".
    EXPECT_EQ(main->GetInputMapper()->ReadInput(20, 0), 0.0f);
    EXPECT_EQ(main->GetInputMapper()->ReadInput(144, 0), InputMapper::NOT_FOUND);
    main->OnExit();
    // OnExit removes the mapper it added and clears the pointer.
    EXPECT_EQ(main->GetInputMapper(), nullptr);
    EXPECT_EQ(input->GetMapperCount(), before);
}

// The disc may have gone while the message stood: closing it probes the disc at once, and
// only closing it does.
TEST(MainMessageProbe, ClosingTheSystemMessageProbesTheDisc) {
    ForcedDiscProbes probes;
    const struct {
        bool showing;
        int probes;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        // Each case starts counting probes from zero.
        probes.Reset();
        SystemPopupMessage::systemMessageShow = c.showing;
        MainProgram::Instance()->GetCallbacks()->OnMainFlagsChanged();
        EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
        // Closing a shown message probes the disc once; a message already closed gives none. In
        // both cases the message ends closed.
        EXPECT_EQ(probes.Count(), c.probes) << c.showing;
    }
}

}  // namespace

namespace {

// The sample disc's fonts on a disc of their own, made by the program's own hooks.
class MainFontsTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        // Maps <TP> to Textures on the test disc. TextDisplay is emptied so that any font found
        // afterwards comes from InitFonts.
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        TextDisplay::Instance()->Exit();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        // game is null only when SetUp's assertion failed.
        if (game != nullptr) {
            game->ExitFonts();
        }
        TextDisplay::Instance()->Exit();
        TextureTestSetup::TearDown();
    }

    Main* const game = dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks());
};

TEST_F(MainFontsTest, TheMenuFontsAreTheDiscsBodyFontUnderTheMenusNames) {
    std::string error;
    ASSERT_TRUE(SampleTexts::Write(disc.Root(), error)) << error;
    game->InitFonts();
    ASSERT_NE(game->GetMenuFont(), nullptr);
    for (const char* name : Main::MENU_FONT_NAMES) {
        // Every menu font name resolves to the one body font object.
        EXPECT_EQ(TextDisplay::Instance()->FindFont(name), game->GetMenuFont()) << name;
    }
    // Made once.
    game->InitFonts();
    EXPECT_EQ(TextDisplay::Instance()->FindFont("menu"), game->GetMenuFont());
}

TEST_F(MainFontsTest, TheHudDrawsInTheMenuFontAndItsThreeColourFonts) {
    std::string error;
    ASSERT_TRUE(SampleTexts::Write(disc.Root(), error)) << error;
    ASSERT_TRUE(SampleHudFonts::Write(disc.Root(), error)) << error;
    game->InitFonts();
    // "hud" shares the menu font. Each HUD_FONTS entry is a separate font, distinct from the menu
    // font.
    EXPECT_EQ(TextDisplay::Instance()->FindFont("hud"), game->GetMenuFont());
    for (int i = 0; i < Main::HUD_FONT_COUNT; ++i) {
        ASSERT_NE(game->GetHudFont(i), nullptr) << Main::HUD_FONTS[i].name;
        EXPECT_EQ(TextDisplay::Instance()->FindFont(Main::HUD_FONTS[i].name), game->GetHudFont(i));
        EXPECT_NE(game->GetHudFont(i), game->GetMenuFont());
    }
}

// A text's "<font symbol>" finds the disc's symbol font, whose "a" is the A button; the
// freestyle's hint names it to show the button.
TEST_F(MainFontsTest, TheSymbolFontIsRegisteredUnderItsNameWithTheAButton) {
    std::string error;
    ASSERT_TRUE(SampleTexts::Write(disc.Root(), error)) << error;
    ASSERT_TRUE(SampleSymbolFont::Write(disc.Root(), error)) << error;
    game->InitFonts();
    ASSERT_NE(game->GetSymbolFont(), nullptr);
    EXPECT_EQ(TextDisplay::Instance()->FindFont("symbol"), game->GetSymbolFont());
    EXPECT_NE(game->GetSymbolFont(), game->GetMenuFont());
    // A positive width for 'a' shows the symbol font carries a glyph for that letter.
    EXPECT_GT(game->GetSymbolFont()->GetCharWidth('a', false), 0.0f);
}

TEST_F(MainFontsTest, ADiscWithoutTheBodyFontLeavesTheMenusWithoutOne) {
    // No texts were written to the disc, so there is no body font. The menu font stays null and
    // "menu" is never registered.
    game->InitFonts();
    EXPECT_EQ(game->GetMenuFont(), nullptr);
    EXPECT_FALSE(TextDisplay::Instance()->HasFont("menu"));
}

}  // namespace
