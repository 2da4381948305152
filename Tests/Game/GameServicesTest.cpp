/*
 * Checks what GameServices::Register puts into ProgramSteps and GameHooks, and which classes the
 * game's factories can create by name. SetUp clears the hooks and registers the game's services
 * into a fresh ProgramSteps. TearDown resets the world's level, the video and save flags and the
 * hooks so that nothing carries over between tests. Each test either runs one step, calls a hook,
 * or creates classes through GenericFactory and deletes them.
 */
#include "Game/GameServices.h"

#include "Game/Bink/BinkPlayer.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Menu/GameMenuEffectClasses.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Game/VisualFx/ParticleFxPresets.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/CommonSettings.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/GameHooks.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Main/GameState.h"
#include "Library/Main/ProgramSteps.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuItem.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Tests/Support/SavedStartSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the program layer reaches of the game through the hooks the game registers.
class GameServicesTest : public testing::Test {
protected:
    void SetUp() override {
        hooks = GameHooks::Instance();
        // Cleared first so that only what Register adds is present.
        hooks->Clear();
        GameServices::Register(steps, *hooks);
    }
    void TearDown() override {
        World::Instance()->activeLevel = nullptr;
        BinkPlayer::Instance()->isPlaying = false;
        SaveGameManager::Instance()->fileSystemError = false;
        hooks->Clear();
    }

    ProgramSteps steps;
    GameHooks* hooks = nullptr;
};

class ParticleElement : public GameElement {
public:
    void Update(float) override {}
    void Render() override {}
};

TEST_F(GameServicesTest, TheStartEventIsCurrentUnlessTheMenusOrTheStrapReminderComeFirst) {
    const SavedStartSettings saved;
    CommonSettings* const settings = CommonSettings::Instance();
    settings->startCompetition = CURLING_COMPETITION;
    settings->startLevel = "curling";
    settings->startEvent = 1;
    struct Case {
        const char* state;
        bool current;
    };
    // A discipline state starts with its event current; the main menu and the strap reminder start
    // without one.
    const Case cases[] = {{"CurlingState", true}, {"MainMenuState", false}, {"StrapReminderState", false}};
    EventLogic* const events = EventLogic::Instance();
    for (const Case& c : cases) {
        settings->startState = c.state;
        // Runs the START_EVENTS step alone, with the same step as first and last.
        steps.Run(ProgramSteps::START_EVENTS, ProgramSteps::START_EVENTS);
        EXPECT_EQ(events->GetCurrentEvent() != nullptr, c.current) << c.state;
    }
    // Cleared so later tests start with no current event.
    events->SetCurrentEvent(nullptr);
}

TEST_F(GameServicesTest, AnElementStopsItsEffectsInThePresets) {
    ParticleFxPresets* const presets = ParticleFxPresets::Instance();
    presets->Init();
    ParticleElement element;
    GenericVectorEmitter& emitters =
        presets->GetEffect(ParticleFxPresets::EFFECT_EFFECT5)->GetParticleSystem()->positionEmitter;
    emitters.AddEmitter(&element);
    element.StopAllParticleFx(nullptr);
    EXPECT_EQ(emitters.GetCount(), 1);
    presets->Exit();
}

TEST_F(GameServicesTest, TheElementsAreCulledAgainstTheWorldsActiveLevel) {
    // No active level gives no frustum.
    EXPECT_EQ(ElementHooks::Instance()->ActiveLevelFrustum(), nullptr);
    Level level;
    World::Instance()->activeLevel = &level;
    // The hook hands out the address of the level's own currentCameraFrustum.
    EXPECT_EQ(ElementHooks::Instance()->ActiveLevelFrustum(), &level.currentCameraFrustum);
}

TEST_F(GameServicesTest, TheEffectsAskTheWorldForTheGround) {
    ASSERT_NE(ElementHooks::Instance()->terrain, nullptr);
    Vector3 ground;
    Vector3 normal;
    // Without a level the ground query fails and leaves the ground at the queried point.
    EXPECT_FALSE(ElementHooks::Instance()->Terrain(Vector3(1.0f, 2.0f, 3.0f), ground, normal)) << "no level";
    EXPECT_EQ(ground, Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(GameServicesTest, TheVideoPlayerAndTheSavesAnswerForThemselves) {
    BinkPlayer::Instance()->isPlaying = true;
    // The hooks answer from the video player's and the save manager's own flags.
    EXPECT_TRUE(hooks->IsVideoPlaying());
    SaveGameManager* const saves = SaveGameManager::Instance();
    saves->fileSystemError = true;
    EXPECT_TRUE(hooks->IsStorageErrorPending());
    // IsSaving follows BeginSaving and EndSaving on the initialised manager.
    saves->Init();
    saves->BeginSaving();
    EXPECT_TRUE(hooks->IsSaving());
    saves->EndSaving();
    EXPECT_FALSE(hooks->IsSaving());
    saves->Exit();
}

TEST_F(GameServicesTest, TheProgramAsksForTheCurrentEventsId) {
    EventLogic* const events = EventLogic::Instance();
    events->Init();
    events->SetCurrentEvent(events->FindEvent(SKIING_SLALOM, "skislalom", 1));
    EXPECT_STREQ(hooks->CurrentEventId().c_str(), "Skiing_SkiSlalom_SkiSlalom_1");
    events->SetCurrentEvent(nullptr);
    // No current event gives the empty string.
    EXPECT_STREQ(hooks->CurrentEventId().c_str(), "");
}

// A faded camera switch covers the screen with the game's fader in its colour, switches once
// the fader is dark and lets the picture back in.
TEST_F(GameServicesTest, AFadedCameraSwitchGoesThroughTheScreenFader) {
    ScreenFader* const fader = ScreenFader::Instance();
    const Color savedColor = fader->GetFadeColor();
    fader->SetAlpha(1.0f);
    CameraManager* const cameras = CameraManager::Instance();
    cameras->Init();
    Camera first;
    Camera second;
    cameras->AddCamera(&first, "First", 0);
    cameras->AddCamera(&second, "Second", 0);
    cameras->SetActiveCamera(&first, false, 0.0f, 0);

    // Starts a 2 s fade in white; the fader takes the colour at once.
    cameras->FadeActiveCamera(&second, 2.0f, Color::WHITE, 0);
    EXPECT_EQ(fader->GetFadeColor().red, 1.0f);
    fader->Update(0.5f);
    // After 0.5 s alpha is 0.5, so the fader reaches 0 after the first second of the two.
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 0.5f);
    cameras->Update(0.5f);
    // The camera is unchanged while the fader is only half-way.
    EXPECT_EQ(cameras->GetActiveCamera(0), &first);
    fader->Update(0.5f);
    cameras->Update(0.5f);
    // Once the fader is dark, after 1 s in all, the camera update switches to the second camera.
    EXPECT_EQ(cameras->GetActiveCamera(0), &second);
    fader->Update(1.0f);
    // The remaining second brings alpha back to 1.
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 1.0f);

    // Puts back the colour and rebuilds the camera manager with default-constructed fade hooks.
    fader->SetFadeColor(savedColor);
    cameras->Exit();
    cameras->Init();
    cameras->SetScreenFadeHooks(ScreenFadeHooks());
}

TEST_F(GameServicesTest, MenuFilesCreateTheGamesOwnMenuItemsByClassName) {
    for (const char* name :
         {"MenuFlakes", "MenuStandardButton", "MenuTransformer", "MenuPortrait", "MenuCharacter", "MenuPlayerItem"}) {
        // Each name must be creatable both through the MenuItem factory and through the Object
        // factory; each item is deleted after the check.
        MenuItem* const item = GenericFactory<MenuItem>::Instance()->Create(name, false);
        EXPECT_NE(item, nullptr) << name;
        delete item;
        Object* const object = GenericFactory<Object>::Instance()->Create(name, false);
        EXPECT_NE(object, nullptr) << name;
        delete object;
    }
}

TEST_F(GameServicesTest, MenuFilesCreateTheGamesOwnMenuEffectsByClassName) {
    for (const char* name : GameMenuEffectClasses::NAMES) {
        // dynamic_cast checks that each name gives a MenuEffect, not just any Object; unique_ptr
        // deletes it.
        const std::unique_ptr<Object> object(GenericFactory<Object>::Instance()->Create(name, false));
        EXPECT_NE(dynamic_cast<MenuEffect*>(object.get()), nullptr) << name;
    }
}

// A discipline's settings name its map settings by class.
TEST_F(GameServicesTest, TheMapSettingsAreMadeByClassName) {
    Object* const object = GenericFactory<Object>::Instance()->Create("HudMapSettings", false);
    EXPECT_NE(object, nullptr);
    delete object;
}

// A system message runs its error state instead of the game; without it the program would end.
TEST_F(GameServicesTest, TheSystemMessagesErrorStateExists) {
    GameState* const state = GenericFactory<GameState>::Instance()->Create("SystemMessageState", false);
    ASSERT_NE(state, nullptr);
    // The created state must report the same class name it was created by.
    EXPECT_STREQ(state->GetClassName(), "SystemMessageState");
    delete state;
}

TEST_F(GameServicesTest, LevelFilesCreateTheProgramsOwnElementsByClassName) {
    for (const char* name : {"CameraElement", "EditableSplineElement"}) {
        GameElement* const element = GenericFactory<GameElement>::Instance()->Create(name, false);
        EXPECT_NE(element, nullptr) << name;
        delete element;
    }
}

TEST_F(GameServicesTest, LevelFilesCreateTheCourseElementsByClassName) {
    for (const char* name : {"Prop", "AnimatedProp", "Area", "CheckPointElement", "CircularArea", "CrashTriggerArea",
                             "JumpTriggerArea", "PositionElement", "Obstacle", "InvisibleWall", "MovingObstacle",
                             "ObjectPath", "CourseMarker", "BoostPickup", "Trophy", "TerrainDecal", "RaceModifyBox",
                             "BoidGroup"}) {
        // Each course element named must be registered in the GameElement factory; the test
        // deletes each one it creates.
        GameElement* const element = GenericFactory<GameElement>::Instance()->Create(name, false);
        EXPECT_NE(element, nullptr) << name;
        delete element;
    }
}

}  // namespace

namespace {

// Level files create the level's pieces by class name.
TEST_F(GameServicesTest, LevelFilesCanCreateTheLevelsPiecesByClassName) {
    for (const char* name : {"Sector", "SectorGeometry", "StartPosition", "TerrainSoundTrigger", "Snow"}) {
        // unique_ptr deletes each element after the check.
        std::unique_ptr<GameElement> element(GenericFactory<GameElement>::Instance()->Create(name, false));
        EXPECT_NE(element, nullptr) << name;
    }
}

}  // namespace
