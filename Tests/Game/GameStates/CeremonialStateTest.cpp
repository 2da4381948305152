/*
 * Tests the ceremony state that follows a finished tournament or a career stage. The fixture
 * starts the menus, texts, model runtime, sound engine and singletons the state reads, then puts
 * the program, players, characters and events back in their defaults before and after each test. A
 * tournament is finished through EventLogic and a bare discipline, which queues the ceremony as
 * the next state. The tests then build that state, or a career one directly, and drive it with
 * fixed 30 Hz updates, a pressed remote or messages. They check the podium order, ties, captions,
 * continue handling, fireworks, outfits, the video wall, crowd cheers and the commentator's draw.
 */
#include "Game/GameStates/CeremonialState.h"

#include "Console/ax/AX.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/PositionElement.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/Trophy.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/AnimationSystem/AnimationSequence.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Input/InputController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/PassThroughMenuLogic.h"
#include "Library/Math/Random.h"
#include "Library/Main/ProgramElements.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Text/TextManager.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tests/Support/BareDiscipline.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleCeremony.h"
#include "Tools/SampleDisc/SampleTexts.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One update step at 30 Hz. Run and PressContinue advance the ceremony by this step, so one second
// is about thirty updates.
constexpr float CEREMONY_FRAME = 1.0f / 30.0f;

// The ceremony on the sample disc, with the menus, texts (English), the model runtime and
// the sound engine started, the event logic, the players and the character slots in their
// defaults, and a remote pressed by the test.
class CeremonialStateTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        std::string error;
        // The sample disc is copied into the test root before the base setup runs, so the
        // ceremony's casts, level and models can be found there.
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        GrannyFileSetup::SetUp();
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        MenuHelper::Instance()->Init();
        // English texts are written into a database and loaded, so the caption checks can compare
        // against the same ids, such as SampleCeremony::TEXT_WINNER.
        const std::string texts = TextDatabaseWriter::Write(SampleTexts::Texts(0));
        TextManager::Instance()->AddText(texts.data(), texts.size());
        PassThroughMenuLogic::Register();
        // The classes the ceremony's settings and level name, as the program registers them.
        Cutscene::Register();
        CourseElements::Register();
        ProgramElements::Register();
        Sector::Register();
        SectorGeometry::Register();
        StartPosition::Register();
        // The two firework members of the ceremony cast are GeParticleSystem objects, so the
        // factory must know that class before the cast loads.
        FactoryRegister<GameElement, GeParticleSystem>::RegisterOnce(GeParticleSystem::CLASS_NAME);
        MenuManager::Instance()->Init();
        MenuManager::Instance()->enableSound = false;
        Cursors::Instance()->Init();
        // Sound output is switched before the engine starts. TearDown switches it back only after
        // SoundEngine::Exit, so the two requests stay paired around the engine's lifetime.
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 1);
        SoundEngine::Instance()->Init();
        InputController::Instance()->RegisterInputMapper(&remotes);
        // Clearing the queued state makes Next() read empty until the ceremony itself asks to
        // leave, which the continue tests rely on.
        MainProgram::Instance()->Switch("", {});
        OverlayTestSetup::ResetPlayers();
        CharacterManager::Instance()->ResetCharacterManager();
        EventLogic::Instance()->Init();
        // The fader starts clear, so a test can tell the black screen of a pressed continue (alpha
        // 1) from the message path, which leaves it at 0.
        ScreenFader::Instance()->SetAlpha(0.0f);
    }
    void TearDown() override {
        // The ceremony is null when a test failed before creating it, and not initialized when
        // Init failed; only a started one is exited.
        if (ceremony != nullptr && ceremony->IsInitialized()) {
            ceremony->Exit();
        }
        ceremony.reset();
        InputController::Instance()->UnregisterInputMapper(&remotes);
        SoundEngine::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
        MainProgram::Instance()->Switch("", {});
        OverlayTestSetup::ResetPlayers();
        CharacterManager::Instance()->ResetCharacterManager();
        EventLogic::Instance()->Init();
        MenuManager::Instance()->UnloadAllMenus();
        MenuManager::Instance()->enableSound = true;
        MenuManager::Instance()->Exit();
        Cursors::Instance()->Exit();
        TextManager::Instance()->Exit();
        MenuHelper::Instance()->Exit();
        // This restores the fader to opaque, undoing the clear alpha that SetUp gave it.
        ScreenFader::Instance()->SetAlpha(1.0f);
        GrannyFileSetup::TearDown();
    }

    // A tournament of four events for the players, each event ranked by the times given (the
    // smallest wins), finished as a discipline finishes its last event.
    void FinishTournament(const std::vector<std::vector<float>>& timesPerEvent) {
        // The player count comes from the first event's list, so every event's list must have the
        // same length. Scores are times, and the lowest wins.
        PlayerLogic* const players = PlayerLogic::Instance();
        players->gameMode = GAMEMODE_MULTIPLAYER;
        players->multiplayerMode = MULTIPLAYERMODE_PREDEFINED_TOURNAMENT;
        players->SetHumanPlayerCount(static_cast<int>(timesPerEvent.front().size()));
        EventLogic* const events = EventLogic::Instance();
        for (unsigned int slot = 0; slot < 4; ++slot) {
            // Tournament slot i plays event i, so slot order and event order match.
            events->GetTournament(0).eventIndex[slot] = static_cast<int>(slot);
        }
        for (unsigned int slot = 0; slot < 4; ++slot) {
            // Each slot becomes the current event before its scores are set. Otherwise
            // UpdateTournamentResult would rank them under a different event.
            events->SetCurrentTournamentEvent(0, slot);
            events->SetCurrentEvent(events->GetCurrentTournamentEvent());
            for (size_t player = 0; player < timesPerEvent[slot].size(); ++player) {
                players->SetScore(static_cast<int>(player), timesPerEvent[slot][player]);
            }
            events->UpdateTournamentResult(false);
        }
        BareDiscipline last;
        // Ending the last event the way a discipline does is what queues the ceremony;
        // StartNextState asserts that.
        last.EndEvent();
    }

    // The state the program was sent to, made by the factory and started.
    void StartNextState() {
        // The name is copied before the Switch below clears the queued state.
        const std::string next = MainProgram::Instance()->GetNextGame().c_str();
        ASSERT_EQ(next, CeremonialState::CLASS_NAME);
        MainProgram::Instance()->Switch("", {});
        // The dynamic_cast yields null if the factory built some other GameState, and the
        // assertion below stops the test in that case.
        ceremony.reset(dynamic_cast<CeremonialState*>(GenericFactory<GameState>::Instance()->Create(next.c_str(), true)));
        ASSERT_NE(ceremony, nullptr);
        ASSERT_TRUE(ceremony->Init());
    }

    // A career ceremony after the stage.
    void StartCareer(unsigned int stage) {
        // Career ceremonies are built directly, without a finished tournament. The stage number
        // decides fireworks and outfits, as the tests below check.
        PlayerLogic::Instance()->gameMode = GAMEMODE_1P_CAREER;
        EventLogic* const events = EventLogic::Instance();
        events->SetCurrentStageEvent(stage, 0);
        events->SetCurrentEvent(events->GetCurrentStageEvent());
        ceremony = std::make_unique<CeremonialState>();
        ASSERT_TRUE(ceremony->Init());
    }

    void Run(float seconds) {
        // The 1e-4 margin keeps float drift in the summed time from adding one extra frame. For
        // example, 1.0 s runs 30 updates and not 31.
        for (float time = 0.0f; time < seconds - 1e-4f; time += CEREMONY_FRAME) {
            SoundEngine::Instance()->Update(CEREMONY_FRAME);
            ceremony->Update(CEREMONY_FRAME);
        }
    }

    // A frame in which remote 0 presses continue.
    void PressContinue() {
        remotes.Press(0, CeremonialState::CONTINUE_ACTION);
        // Continue is held for exactly one update and then released, so each call counts as one
        // press and is never a held button.
        ceremony->Update(CEREMONY_FRAME);
        remotes.ReleaseAll();
    }

    bool Visible(const char* prop) const {
        // A prop missing from the ceremony counts as not visible.
        const Prop* const found = ceremony->FindProp(String(prop));
        return found != nullptr && found->GetStatus(GameElement::STATUS_VISIBLE);
    }
    static std::string Next() { return MainProgram::Instance()->GetNextGame().c_str(); }
    static std::string NameOf(int player) {
        CharacterManager* const characters = CharacterManager::Instance();
        // This is the display name of the character in the player's slot, the one the captions
        // must contain.
        return characters->GetCustomizationOptions(characters->GetCurrentCharacter(static_cast<unsigned int>(player)))
            .GetName();
    }
    static std::string Text(int id) { return TextManager::Instance()->GetText(id, 0); }
    static std::string Format(int id, const std::string& names) {
        std::string text = Text(id);
        // Only the first "%s" is replaced. The text must contain one, or find returns npos and
        // replace throws std::out_of_range.
        text.replace(text.find("%s"), 2, names);
        return text;
    }

    PressedRemotes remotes;
    std::unique_ptr<CeremonialState> ceremony;
};

TEST_F(CeremonialStateTest, AFinishedTournamentEndsOnThePodiumInTheOrderOfTheRankSums) {
    // Rank sums: player 0 2+1+3+1 = 7, player 1 1+2+1+2 = 6, player 2 3+3+2+3 = 11.
    FinishTournament({{20.0f, 10.0f, 30.0f}, {10.0f, 20.0f, 30.0f}, {30.0f, 10.0f, 20.0f}, {10.0f, 20.0f, 30.0f}});
    StartNextState();
    EXPECT_EQ(ceremony->GetMode(), CeremonialState::MODE_TOURNAMENT);
    EXPECT_FALSE(ceremony->HasEqualRanks());
    // Players are sorted by ascending rank sum: player 1 with 6, player 0 with 7, player 2 with
    // 11, ranked 1 to 3.
    const int expectedPlayers[3] = {1, 0, 2};
    const float expectedSums[3] = {6.0f, 7.0f, 11.0f};
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(ceremony->GetSortItem(position).index, expectedPlayers[position]) << position;
        EXPECT_EQ(ceremony->GetSortItem(position).rank, position + 1) << position;
        EXPECT_FLOAT_EQ(ceremony->GetSortItem(position).score, expectedSums[position]) << position;
        EXPECT_NE(ceremony->GetCharacter(position), nullptr) << position;
    }
    // Only three players took part, so the fourth place has no character.
    EXPECT_EQ(ceremony->GetCharacter(3), nullptr);
    EXPECT_TRUE(Visible("Podium"));
    EXPECT_FALSE(Visible("PodiumB"));
    // The tournament ceremony plays the cast member named "CutsceneTournament" from the ceremony's
    // cast.
    EXPECT_EQ(ceremony->GetCutscene(), dynamic_cast<Cutscene*>(
                                           CastManager::Instance()->FindCast(CeremonialState::CAST_NAME)
                                               ->FindMember("CutsceneTournament", 0)
                                               ->object));
    EXPECT_STREQ(ceremony->GetCaption().c_str(), Format(SampleCeremony::TEXT_WINNER, NameOf(1)).c_str());
    EXPECT_TRUE(ceremony->ShowsFireworks());
    // Whichever discipline's outfit the tournament's figures wear, the winner holds the cup.
    EXPECT_NE(ceremony->GetTrophyBone(), -1);
    ASSERT_NE(ceremony->GetTrophy(), nullptr);
    EXPECT_NE(ceremony->GetTrophy()->GetModel(), nullptr);
}

// The first continue before the final scene jumps there behind a black screen; the next one
// leaves for the main menu.
TEST_F(CeremonialStateTest, ContinueJumpsToTheFinalSceneThenLeavesForTheMainMenu) {
    // Two players, and player 0 wins every event.
    FinishTournament({{10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}});
    StartNextState();
    Run(1.0f);
    // After one second the final scene is still ahead, which makes the first continue a jump and
    // not an exit.
    ASSERT_FLOAT_EQ(ceremony->GetLastActionTime(), SampleCeremony::FINAL_SCENE_TIME);
    PressContinue();
    // The tolerance is one frame, because the update that handled the press may already have
    // advanced the cutscene past the jump target.
    EXPECT_NEAR(ceremony->GetCutscene()->GetCurrentTime(), SampleCeremony::FINAL_SCENE_TIME, CEREMONY_FRAME + 1e-4f);
    EXPECT_FALSE(ceremony->GetCutscene()->IsStopped());
    EXPECT_FLOAT_EQ(ScreenFader::Instance()->GetAlpha(), 1.0f);
    // The jump alone does not queue a next state.
    EXPECT_EQ(Next(), "");
    Run(0.5f);
    PressContinue();
    EXPECT_EQ(Next(), CeremonialState::NEXT_STATE);
}

TEST_F(CeremonialStateTest, TheContinueMessageJumpsWithoutTheFaderThenLeaves) {
    FinishTournament({{10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}});
    StartNextState();
    Run(0.5f);
    const int message = MessageServer::Instance()->GetMessageId(CeremonialState::CONTINUE_MESSAGE);
    EXPECT_TRUE(ceremony->OnMessage(message, nullptr));
    // With no update after the message, the time is exactly the final scene's, and the fader keeps
    // the 0 that SetUp gave it.
    EXPECT_FLOAT_EQ(ceremony->GetCutscene()->GetCurrentTime(), SampleCeremony::FINAL_SCENE_TIME);
    EXPECT_FLOAT_EQ(ScreenFader::Instance()->GetAlpha(), 0.0f);
    EXPECT_EQ(Next(), "");
    Run(0.5f);
    EXPECT_TRUE(ceremony->OnMessage(message, nullptr));
    EXPECT_EQ(Next(), CeremonialState::NEXT_STATE);
}

TEST_F(CeremonialStateTest, TheCutsceneRunningOutLeavesForTheMainMenu) {
    FinishTournament({{10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}});
    StartNextState();
    // One second before the end nothing is queued. Two more seconds cross END_TIME.
    Run(SampleCeremony::END_TIME - 1.0f);
    EXPECT_EQ(Next(), "");
    Run(2.0f);
    EXPECT_EQ(Next(), CeremonialState::NEXT_STATE);
}

// Equal sums share the first place: the level podium, the same depth for both and one
// caption naming both.
TEST_F(CeremonialStateTest, ATieForTheFirstPlaceStandsLevelAndNamesBothWinners) {
    // Sums: 1+2+1+2 = 6 each.
    FinishTournament({{10.0f, 20.0f}, {20.0f, 10.0f}, {10.0f, 20.0f}, {20.0f, 10.0f}});
    StartNextState();
    EXPECT_EQ(ceremony->GetMode(), CeremonialState::MODE_TOURNAMENT_EQUAL);
    EXPECT_TRUE(ceremony->HasEqualRanks());
    EXPECT_FALSE(Visible("Podium"));
    EXPECT_TRUE(Visible("PodiumB"));
    EXPECT_EQ(ceremony->GetSortItem(0).rank, 1);
    EXPECT_EQ(ceremony->GetSortItem(1).rank, 1);
    Run(0.2f);
    // Both tied winners stand at z = -12.5, the first place's depth. Run(0.2f) lets the placements
    // move before they are read.
    EXPECT_FLOAT_EQ(ceremony->GetPlacement(0)->GetPosition().z, -12.5f);
    EXPECT_FLOAT_EQ(ceremony->GetPlacement(1)->GetPosition().z, -12.5f);
    // The two names are joined by the disc's "and" text with single spaces, in player order.
    const std::string names = NameOf(0) + " " + Text(SampleCeremony::TEXT_AND) + " " + NameOf(1);
    EXPECT_STREQ(ceremony->GetCaption().c_str(), Format(SampleCeremony::TEXT_WINNERS, names).c_str());
}

TEST_F(CeremonialStateTest, ATieForTheSecondPlaceNamesTheSingleWinner) {
    // Sums: player 0 4, players 1 and 2 2+3+2+3 = 10 and 3+2+3+2 = 10.
    FinishTournament({{10.0f, 20.0f, 30.0f}, {10.0f, 30.0f, 20.0f}, {10.0f, 20.0f, 30.0f}, {10.0f, 30.0f, 20.0f}});
    StartNextState();
    EXPECT_EQ(ceremony->GetMode(), CeremonialState::MODE_TOURNAMENT_EQUAL);
    EXPECT_EQ(ceremony->GetSortItem(0).index, 0);
    EXPECT_EQ(ceremony->GetSortItem(1).rank, 2);
    EXPECT_EQ(ceremony->GetSortItem(2).rank, 2);
    EXPECT_STREQ(ceremony->GetCaption().c_str(), Format(SampleCeremony::TEXT_WINNER, NameOf(0)).c_str());
    // Different places stand at different depths.
    Run(0.2f);
    // Second place stands at z = -13.0, half a unit behind first at -12.5, and both tied players
    // share that depth.
    EXPECT_FLOAT_EQ(ceremony->GetPlacement(1)->GetPosition().z, -13.0f);
    EXPECT_FLOAT_EQ(ceremony->GetPlacement(2)->GetPosition().z, -13.0f);
    EXPECT_FLOAT_EQ(ceremony->GetPlacement(0)->GetPosition().z, -12.5f);
}

// The caption's text comes from the disc: only its one place for a name is filled, whatever
// else the text holds.
TEST_F(CeremonialStateTest, TheCaptionFillsInTheNameAsTextWhateverElseTheTextHolds) {
    FinishTournament({{10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}});
    StartNextState();
    // The winner text is replaced after Init, so GetCaption is checked against the text loaded at
    // call time.
    const std::string texts = TextDatabaseWriter::Write({{SampleCeremony::TEXT_WINNER, "%d %s %s %n"}});
    TextManager::Instance()->AddText(texts.data(), texts.size());
    // Only the first "%s" becomes the name. "%d", the second "%s" and "%n" stay as literal
    // characters.
    EXPECT_EQ(std::string(ceremony->GetCaption().c_str()), "%d " + NameOf(0) + " %s %n");
}

// From the fifth stage on the career ceremony burns fireworks, in biathlon outfits; before it
// the outfits are the slopes' and the sky stays dark.
TEST_F(CeremonialStateTest, ACareerStageOfFiveOrMoreGetsFireworks) {
    // Stages 4 and 5 sit on either side of the fifth-stage threshold.
    for (const unsigned int stage : {4u, 5u}) {
        SCOPED_TRACE(stage);
        StartCareer(stage);
        const bool late = stage >= 5;
        EXPECT_EQ(ceremony->GetMode(), CeremonialState::MODE_CAREER);
        EXPECT_EQ(ceremony->ShowsFireworks(), late);
        ASSERT_NE(ceremony->GetCharacter(0), nullptr);
        EXPECT_EQ(ceremony->GetCharacter(1), nullptr);
        const CharacterType outfit = ceremony->GetCharacter(0)->GetCharacterType();
        if (late) {
            EXPECT_EQ(outfit, CHARACTER_BIATHLON);
        } else {
            EXPECT_TRUE(outfit == CHARACTER_SKIING || outfit == CHARACTER_SNOWBOARDING);
        }
        Cast* const cast = CastManager::Instance()->FindCast(CeremonialState::CAST_NAME);
        int fireworks = 0;
        for (u32 i = 0; i < cast->GetMemberCount(); ++i) {
            auto* const system = dynamic_cast<GeParticleSystem*>(cast->GetMember(i)->object);
            if (system != nullptr) {
                ++fireworks;
                // Each firework system generates particles only on the late stage, and the count
                // below expects exactly two such systems.
                EXPECT_EQ(system->GetParticleSystem()->autoGenerateParticles, late) << system->GetName();
            }
        }
        EXPECT_EQ(fireworks, 2);
        EXPECT_FALSE(Visible("Podium"));
        EXPECT_TRUE(Visible("PodiumB"));
        EXPECT_STREQ(ceremony->GetCaption().c_str(), Text(SampleCeremony::TEXT_CAREER).c_str());
        Run(0.2f);
        // Each stage gets a fresh ceremony, and resetting here leaves nothing for TearDown to exit
        // twice.
        ceremony->Exit();
        ceremony.reset();
    }
}

// Before the fifth stage the ceremony's one draw dresses the career's character for skis or
// for a board, half the draws each: under several seeds both are worn.
TEST_F(CeremonialStateTest, TheCeremonysDrawChoosesTheSlopesOutfit) {
    std::set<CharacterType> worn;
    for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // Seeding makes each run's draw repeatable, so the set of outfits worn across these eight
        // seeds is fixed.
        Random::Seed(seed);
        StartCareer(4);
        ASSERT_NE(ceremony->GetCharacter(0), nullptr) << seed;
        worn.insert(ceremony->GetCharacter(0)->GetCharacterType());
        ceremony->Exit();
        ceremony.reset();
    }
    EXPECT_EQ(worn, (std::set<CharacterType>{CHARACTER_SKIING, CHARACTER_SNOWBOARDING}));
}

// The career's one character stands at the first place and plays the winner's sequence,
// whatever the stage rank; the biathletes hold the trophy at their pole bone.
TEST_F(CeremonialStateTest, TheCareerCharacterStandsFirstAndHoldsTheTrophy) {
    StartCareer(5);
    // In a career the single character always holds rank 1.
    EXPECT_EQ(ceremony->GetSortItem(0).rank, 1);
    EXPECT_NE(ceremony->GetTrophyBone(), -1);
    Run(0.2f);
    GrannyModel* const model = ceremony->GetCharacter(0)->GetBaseModel();
    ASSERT_NE(model, nullptr);
    // The active sequence is read after Run(0.2f), once the ceremony has started the character's
    // animation.
    const AnimationSequence* const active = AnimationSystem::Instance()->GetActiveSequence(model);
    ASSERT_NE(active, nullptr);
    EXPECT_STREQ(active->GetName(), "ceremony01");
}

// The arena's video wall shows the frames the ceremony copies: its material's picture is the
// ceremony's copy of the screen.
TEST_F(CeremonialStateTest, TheVideoWallShowsTheCopiedFrame) {
    // Stage 0 is used: the video wall does not depend on the stage.
    StartCareer(0);
    Run(0.1f);
    ASSERT_NE(ceremony->GetHalfScreenTarget(), nullptr);
    Cast* const level = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    ASSERT_NE(level, nullptr);
    int walls = 0;
    for (u32 i = 0; i < level->GetMemberCount(); ++i) {
        auto* const attributes = dynamic_cast<MaterialAttributes*>(level->GetMember(i)->object);
        const std::string name = attributes != nullptr ? attributes->GetName() : "";
        // Names shorter than the 12-character suffix "video_stream" are skipped before compare,
        // which keeps its start offset in range. Non-material members give an empty name and are
        // skipped the same way.
        if (name.size() < 12 || name.compare(name.size() - 12, 12, "video_stream") != 0) {
            continue;
        }
        ++walls;
        ASSERT_NE(attributes->material, nullptr) << name;
        EXPECT_EQ(attributes->material->GetTexture(0), ceremony->GetHalfScreenTarget()->GetTexture()) << name;
    }
    // Exactly one material in the level cast carries the video stream.
    EXPECT_EQ(walls, 1);
}

// The winner's wave cheers the crowd at its sync points while the ceremony runs.
TEST_F(CeremonialStateTest, TheWinnersWaveCheersAtItsSyncPoints) {
    FinishTournament({{10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}});
    StartNextState();
    // Stopping 0.15 s before the first sync point leaves no random sound played yet. The next 0.3
    // s passes it by 0.15 s.
    Run(SampleCeremony::CHEER_TIMES[0] - 0.15f);
    EXPECT_STREQ(SoundEngine::Instance()->GetLastRandomSfx().c_str(), "");
    Run(0.3f);
    EXPECT_STRNE(SoundEngine::Instance()->GetLastRandomSfx().c_str(), "");
}

// The sync-point clock is the run's, not the ceremony's: a ceremony whose winner's wave is
// first seen past a sync point still cheers for it after one that ended further on.
TEST_F(CeremonialStateTest, TheCheersOfTheNextCeremonyFireAgain) {
    FinishTournament({{10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}});
    SoundEngine* const engine = SoundEngine::Instance();
    // The first run sees the wave past the second sync point. The second run sees it only past the
    // first, which is earlier than where the previous run ended.
    const float seen[2] = {SampleCeremony::CHEER_TIMES[1] + 0.1f, SampleCeremony::CHEER_TIMES[0] + 0.1f};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine->Exit();
        // Restarting the engine clears the last random sound, so each run's check sees only its
        // own cheer. Update(1.0f) moves the engine's clock on.
        engine->Init();
        engine->Update(1.0f);
        // This queues the ceremony by hand, so StartNextState's check passes without finishing the
        // tournament again.
        MainProgram::Instance()->Switch(CeremonialState::CLASS_NAME, {});
        StartNextState();
        GrannyModel* const model = ceremony->GetCharacter(0)->GetBaseModel();
        ASSERT_NE(model, nullptr);
        char library[64];
        std::snprintf(library, sizeof(library), CeremonialState::LIBRARY_PATTERN, 0);
        AnimationSystem::Instance()->PlaySequence(library, "ceremony01", model);
        AnimationSequence* const wave = AnimationSystem::Instance()->GetActiveSequence(model);
        ASSERT_NE(wave, nullptr);
        // The clock is set directly, and UpdateSyncPoint is called once with no ceremony update
        // between them.
        wave->SetClock(seen[run]);
        ceremony->UpdateSyncPoint(wave);
        EXPECT_STRNE(engine->GetLastRandomSfx().c_str(), "");
        ceremony->Exit();
        ceremony.reset();
    }
}

// The commentator's line comes from the whole list: under several seeds every draw is one of
// the lines, and the last line is among them.
TEST(CeremonialStateVoiceOverTest, TheCommentatorsLineIsDrawnFromTheWholeList) {
    // The fixed voice-over array is copied into the list type that DrawVoiceOver takes.
    const std::vector<String> lines(std::begin(CeremonialState::TOURNAMENT_VOICE_OVERS),
                                    std::end(CeremonialState::TOURNAMENT_VOICE_OVERS));
    const std::string last = lines.back().c_str();
    for (const int seed : {1, 7, 1234, 31337}) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        std::set<std::string> drawn;
        // Two hundred draws per seed. The checks below require the last line to appear and the
        // number of distinct draws to equal the list's length.
        for (int draw = 0; draw < 200; ++draw) {
            drawn.insert(CeremonialState::DrawVoiceOver(lines).c_str());
        }
        EXPECT_EQ(drawn.count(last), 1u);
        EXPECT_EQ(drawn.size(), lines.size());
    }
    Random::Seed(1);
    // An empty list draws an empty line.
    EXPECT_STREQ(CeremonialState::DrawVoiceOver({}).c_str(), "");
}

}  // namespace
