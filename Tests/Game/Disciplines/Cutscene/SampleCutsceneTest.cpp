/*
 * Writes the sample cutscene files to the test disc and registers two cameras and two cutscenes,
 * each under a fixed name, in a fresh game-state cast. It then parses the sample event settings
 * into that cast, so the objects are configured through those names. The tests play the pre-race
 * cutscene frame by frame alongside the screen fader, and check that the post-race cutscene
 * switches to its camera once its mood is set. TearDown destroys the cast before deleting the four
 * objects, and it sets the shared fader back to an alpha of 1 for later tests.
 */
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Cutscene/CutsceneImageAction.h"
#include "Game/VisualFx/ScreenFader.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tests/Support/FreshCast.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The sample event settings read into an event cast that holds the cameras and cutscenes by
// name, as a discipline's state makes it before loading the settings.
class SampleCutscene : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        std::string error;
        // A failed write stops SetUp here with the writer's error text, so no test runs against an
        // incomplete disc.
        ASSERT_TRUE(SampleCutscenes::Write(disc.Root(), error)) << error;
        Cast* const cast = CreateFreshCast("SampleEvent", "", Cast::GROUP_GAMESTATE);
        preCamera->SetName("PreRaceCamera");
        postCamera->SetName("PostRaceCamera");
        preRace->SetName("PreRaceCutscene");
        postRace->SetName("PostRaceCutscene");
        // The names are set first because AddMember files each object under the name it reads back
        // from GetName at that moment.
        for (Object* member : {static_cast<Object*>(preCamera), static_cast<Object*>(postCamera),
                               static_cast<Object*>(preRace), static_cast<Object*>(postRace)}) {
            cast->AddMember(member, member->GetName(), false, false);
        }
        // The settings text goes into an in-memory file, and Seek(0, 0) rewinds it so the parse
        // starts at the first character and not after the text just written.
        const std::string text = SampleCutscenes::EventSettings();
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, cast, nullptr);
    }
    void TearDown() override {
        DestroyEveryCastNamed("SampleEvent");
        delete preCamera;
        delete postCamera;
        delete preRace;
        delete postRace;
        // The fader is a process-wide singleton, and the flash test leaves it mid-fade or changed.
        ScreenFader::Instance()->SetAlpha(1.0f);
        TextureTestSetup::TearDown();
    }

    // The four objects are allocated when the fixture is built, before SetUp names them, and
    // TearDown deletes them after the cast is gone.
    CameraElement* preCamera = new CameraElement();
    CameraElement* postCamera = new CameraElement();
    Cutscene* preRace = new Cutscene();
    Cutscene* postRace = new Cutscene();
};

TEST_F(SampleCutscene, ThePreRaceSceneCutsToItsCameraShowsTheCardFlashesAndEnds) {
    // These counts come from the parsed settings, which confirms that the parse reached these
    // objects before any playback is checked.
    ASSERT_EQ(preRace->GetActionCount(), 5u);
    ASSERT_EQ(preCamera->spline.GetPointCount(), 2u);
    preRace->Restart();
    EXPECT_STREQ(CameraManager::Instance()->GetActiveCameraId(0).c_str(), "PreRaceCamera");
    // The sample pre-race scene is expected to hold its image card as action 1.
    const auto* const card = dynamic_cast<const CutsceneImageAction*>(preRace->GetAction(1));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->image, nullptr);
    // The card itself, not the stand-in of a missing texture.
    EXPECT_EQ(card->image->GetWidth(), 256);
    ScreenFader* const fader = ScreenFader::Instance();
    float lowest = 1.0f;
    // At most 50 steps of 0.1 s give 5 s of playback; the loop stops as soon as the scene reports
    // it has stopped. The fader is advanced before the scene in each frame, and the lowest alpha
    // seen is recorded.
    for (int frame = 0; frame < 50 && !preRace->IsStopped(); ++frame) {
        fader->Update(0.1f);
        preRace->Update(0.1f);
        lowest = std::min(lowest, fader->GetAlpha());
    }
    EXPECT_TRUE(preRace->IsStopped());
    // The 0.11 tolerance allows the final 0.1 s step to overshoot the scene's length.
    EXPECT_NEAR(preRace->GetCurrentTime(), SampleCutscenes::PRE_RACE_LENGTH, 0.11f);
    // The flash went to white and back.
    EXPECT_LT(lowest, 0.5f);
    EXPECT_NEAR(fader->GetAlpha(), 1.0f, 1e-4f);
}

TEST_F(SampleCutscene, ThePostRaceSceneLooksFromTheFinishAndShowsTheMood) {
    ASSERT_EQ(postRace->GetActionCount(), 3u);
    // The mood is set before Restart, so the scene starts with it in place.
    postRace->Set(String("Mood"), String("WellDone"));
    postRace->Restart();
    EXPECT_STREQ(CameraManager::Instance()->GetActiveCameraId(0).c_str(), "PostRaceCamera");
    EXPECT_FALSE(postRace->IsStopped());
}

}  // namespace
