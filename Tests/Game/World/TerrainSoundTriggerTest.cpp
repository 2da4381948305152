#include "Game/World/TerrainSoundTrigger.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Sound/Voice.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* CHEER = "WSD_CHEER";

bool inPreGame = false;
bool PreGame() {
    return inPreGame;
}

// A trigger at the origin with the full radius 50 and the trigger radius 100, heard through
// the sound services over a test archive, and a camera on the x axis that the test moves. The
// view is the identity, so the element's view-space place is its world place.
class TerrainSoundTriggerTest : public SoundFixture {
protected:
    void SetUp() override {
        StartSound({CHEER});
        AddGroup({CHEER});
        CameraManager::Instance()->AddCamera(&camera, "Test camera", 0);
        CameraManager::Instance()->SetActiveCamera(&camera, false, 0.0f, 0);
        GraphicsManager::Instance()->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
        trigger = std::make_unique<TerrainSoundTrigger>();
        trigger->soundName = CHEER;
        TerrainSoundTrigger::soundTriggersEnabled = true;
        TerrainSoundTrigger::isPreGamePhase = PreGame;
        inPreGame = false;
    }
    void TearDown() override {
        trigger.reset();
        CameraManager::Instance()->RemoveCamera(&camera, 0);
        TerrainSoundTrigger::soundTriggersEnabled = false;
        TerrainSoundTrigger::isPreGamePhase = nullptr;
        SoundFixture::TearDown();
    }

    // One frame with the camera at x on the x axis: the trigger's update, then the engine's,
    // which starts a voice asked to play.
    void Frame(float x) {
        camera.position = Vector3(x, 0.0f, 0.0f);
        trigger->Update(0.1f);
        SoundEngine::Instance()->Update(0.1f);
    }
    // Plays the mix past the end of the one-shot sample.
    void PlayOut() {
        sound->Render(SAMPLE_FRAMES + GLIDE_FRAMES);
        SoundEngine::Instance()->Update(0.1f);
    }
    bool Playing() const { return trigger->GetVoice() != nullptr && trigger->GetVoice()->IsPlaying(); }
    // Playing, or started by the trigger and waiting for the engine's next free sample slot.
    bool AskedToPlay() const { return Playing() || (trigger->GetVoice() != nullptr && trigger->GetVoice()->IsScheduled()); }
    float Volume() const { return trigger->GetVoice()->GetVolume(); }

    Camera camera;
    std::unique_ptr<TerrainSoundTrigger> trigger;
};

TEST_F(TerrainSoundTriggerTest, AVisitStartsTheSoundFadesItByDistanceAndLeavingReleasesIt) {
    Frame(200.0f);
    EXPECT_FALSE(trigger->IsActive());
    EXPECT_EQ(trigger->GetVoice(), nullptr);

    // Entering: the voice starts silent; the next update gives it its volume.
    Frame(20.0f);
    EXPECT_TRUE(trigger->IsActive());
    ASSERT_TRUE(Playing());
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    Frame(20.0f);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    Frame(75.0f);
    EXPECT_NEAR(Volume(), 0.5f, 1e-4f);

    // Switched off, a playing voice goes silent.
    TerrainSoundTrigger::soundTriggersEnabled = false;
    Frame(20.0f);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    TerrainSoundTrigger::soundTriggersEnabled = true;

    Frame(150.0f);
    EXPECT_FALSE(trigger->IsActive());
    EXPECT_EQ(trigger->GetVoice(), nullptr);
}

TEST_F(TerrainSoundTriggerTest, APlayOnceSoundPlaysOncePerVisit) {
    trigger->playOnce = true;
    Frame(20.0f);
    ASSERT_TRUE(Playing());
    PlayOut();
    ASSERT_FALSE(Playing());
    Frame(20.0f);
    EXPECT_FALSE(AskedToPlay());

    Frame(150.0f);
    Frame(20.0f);
    EXPECT_TRUE(Playing());
}

TEST_F(TerrainSoundTriggerTest, ARepeatingSoundWithoutPausesStartsAgainAfterItEnds) {
    Frame(20.0f);
    ASSERT_TRUE(Playing());
    PlayOut();
    ASSERT_FALSE(Playing());
    Frame(20.0f);
    EXPECT_TRUE(AskedToPlay());
}

TEST_F(TerrainSoundTriggerTest, NothingStartsInThePreGamePhaseAndWithoutADisciplineItIsNone) {
    inPreGame = true;
    Frame(20.0f);
    EXPECT_TRUE(trigger->IsActive());
    EXPECT_FALSE(Playing());

    TerrainSoundTrigger::isPreGamePhase = nullptr;
    Frame(20.0f);
    EXPECT_TRUE(Playing());
}

struct VolumeCase {
    const char* name;
    float radiusFull;
    float radiusTrigger;
    float distance;
    float volume;
};

const VolumeCase VOLUME_CASES[] = {
    {"inside the full radius", 50.0f, 100.0f, 30.0f, 1.0f},
    {"halfway through the fade", 50.0f, 100.0f, 75.0f, 0.5f},
    {"equal radii: silence beyond the full radius", 50.0f, 50.005f, 50.002f, 0.0f},
    {"a full radius beyond the trigger radius: full while active", 150.0f, 100.0f, 90.0f, 1.0f},
};

TEST_F(TerrainSoundTriggerTest, TheVolumeFadesFromTheFullToTheTriggerRadius) {
    for (const VolumeCase& c : VOLUME_CASES) {
        SCOPED_TRACE(c.name);
        trigger->radiusFull = c.radiusFull;
        trigger->radiusTrigger = c.radiusTrigger;
        Frame(c.distance);
        ASSERT_TRUE(Playing());
        Frame(c.distance);
        EXPECT_NEAR(Volume(), c.volume, 1e-3f);
        Frame(1000.0f);
    }
}

struct PanCase {
    const char* name;
    Vector3 position;
    float panStrength;
    float pan;
};

// The camera sits at the origin with the identity view: the element's place is its view place.
const PanCase PAN_CASES[] = {
    {"straight ahead", Vector3(0.0f, 0.0f, 10.0f), 2.0f, 0.0f},
    {"on the right axis", Vector3(10.0f, 0.0f, 0.0f), 3.0f, 1.0f},
    {"on the left axis", Vector3(-10.0f, 0.0f, 0.0f), 0.5f, -1.0f},
    {"half right, squared", Vector3(5.0f, 0.0f, 5.0f * 1.7320508f), 2.0f, 0.25f},
    {"half left, linear", Vector3(-5.0f, 0.0f, 5.0f * 1.7320508f), 1.0f, -0.5f},
};

TEST_F(TerrainSoundTriggerTest, ThePanFollowsTheElementsSideInTheView) {
    for (const PanCase& c : PAN_CASES) {
        SCOPED_TRACE(c.name);
        trigger->SetPosition(c.position);
        trigger->panStrength = c.panStrength;
        Frame(0.0f);
        ASSERT_TRUE(Playing());
        Frame(0.0f);
        EXPECT_NEAR(trigger->GetVoice()->GetPan(), c.pan, 1e-3f);
        Frame(1000.0f);
    }
}

TEST(TerrainSoundTriggerFactory, LevelFilesCreateTheTriggerByClassName) {
    TerrainSoundTrigger::Register();
    TerrainSoundTrigger::Register();
    GameElement* const element = GenericFactory<GameElement>::Instance()->Create(TerrainSoundTrigger::CLASS_NAME, false);
    EXPECT_NE(dynamic_cast<TerrainSoundTrigger*>(element), nullptr);
    delete element;
}

} // namespace
