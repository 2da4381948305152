/*
 * Tests how a Trophy sets up its models from sample trophy files written into the test disc in
 * SetUp. In career mode, the rims and emblems of finished stages are shown, wearing the medal
 * texture of the current stage. In tournament mode, the emblem plate shows the event's picture.
 * SetUp and TearDown both reset the current character's career. TearDown also resets the current
 * stage event and destroys the element container, so no test sees another's progress.
 */
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameElements/Trophy.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleTrophy.h"

#include <string>
#include <vector>

namespace {

class TrophyModelTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        std::string error;
        // Fails the test with the writer's error text if the sample files cannot be written.
        ASSERT_TRUE(SampleTrophy::Write(disc.Root(), error)) << error;
        characters->GetCareer(characters->GetCurrentCharacter(0)).Reset();
    }
    void TearDown() override {
        characters->GetCareer(characters->GetCurrentCharacter(0)).Reset();
        EventLogic::Instance()->SetCurrentStageEvent(0, 0);
        GameElementContainer::Instance()->Destroy();
        GrannyFileSetup::TearDown();
    }

    static Mesh* FindMesh(GrannyModel* model, const std::string& name) {
        // Looks a mesh up by name through its index, and returns null at once when the model
        // itself is missing.
        return model != nullptr ? model->GetMesh(model->FindGrannyMesh(name.c_str())) : nullptr;
    }

    CharacterManager* const characters = CharacterManager::Instance();
};

TEST_F(TrophyModelTest, TheCareerCupShowsTheFinishedStagesInTheMedalOfTheCurrentStage) {
    Career& career = characters->GetCareer(characters->GetCurrentCharacter(0));
    // Every event of stages 0 to 4 is finished. The current stage is set to 5 below, so exactly
    // the first five pieces are expected visible.
    for (unsigned int stage = 0; stage < 5; ++stage) {
        for (unsigned int e = 0; e < Career::EVENTS_PER_STAGE; ++e) {
            career.GetStageProgress(stage).SetEventResult(e, 0.0f, false, true);
        }
    }
    EventLogic::Instance()->SetCurrentStageEvent(5, 0);
    Trophy trophy;
    trophy.InitVisibility();
    ASSERT_NE(trophy.model, nullptr);
    ASSERT_NE(trophy.emblems, nullptr);
    for (int piece = 0; piece < Trophy::PIECE_COUNT; ++piece) {
        SCOPED_TRACE(Trophy::EMBLEM_NAMES[piece]);
        Mesh* const rim = FindMesh(trophy.model, std::string(Trophy::EMBLEM_NAMES[piece]) + "RimShape");
        Mesh* const emblem = FindMesh(trophy.emblems, std::string(Trophy::EMBLEM_NAMES[piece]) + "EmblemShape");
        ASSERT_NE(rim, nullptr);
        ASSERT_NE(emblem, nullptr);
        EXPECT_EQ(rim->isVisible, piece < 5);
        EXPECT_EQ(emblem->isVisible, piece < 5);
        // Every rim, shown or hidden, must wear the same base texture as the cup.
        EXPECT_EQ(rim->GetBatchMaterial(0)->GetTexture(0), trophy.baseTexture.Get());
    }
    // The unfinished current stage has no medal yet: bronze.
    Texture* const bronze = manager->Load("<CP>\\Props\\Textures\\Trophy_Career_Bronze.tga", 1, true, true);
    EXPECT_EQ(trophy.baseTexture.Get(), bronze);
    // Releases the reference taken by Load once the comparison is done.
    bronze->RemoveReference();
    Mesh* const cup = FindMesh(trophy.model, "Trophy_CareerShape");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->GetBatchMaterial(0)->GetTexture(0), trophy.baseTexture.Get());
}

// After a tournament the cup's emblem plate shows the picture of the event's discipline, which
// the disc holds for each.
TEST_F(TrophyModelTest, TheTournamentCupShowsTheEmblemOfTheEvent) {
    Trophy trophy(Trophy::MODE_TOURNAMENT);
    trophy.InitVisibility();
    ASSERT_NE(trophy.model, nullptr);
    ASSERT_NE(trophy.emblems, nullptr);
    EXPECT_NE(FindMesh(trophy.model, "Trophy_TournamentShape"), nullptr);
    Mesh* const plate = FindMesh(trophy.emblems, "Trophy_Tournament_EmblemShape");
    ASSERT_NE(plate, nullptr);
    Texture* const skiing = manager->Load(Trophy::TournamentEmblemFile(nullptr), 1, true, false);
    ASSERT_NE(skiing, nullptr);
    // Pointer equality requires the manager to return the texture the trophy already holds for
    // this file, not a second copy.
    EXPECT_EQ(trophy.emblemTexture.Get(), skiing);
    EXPECT_EQ(plate->GetBatchMaterial(0)->GetTexture(0), skiing);
    skiing->RemoveReference();
}

}  // namespace
