#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/GameElements/Trophy.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <string>
#include <vector>

namespace {

// A model file of one-triangle meshes with the given names.
Gr2ObjectPtr MeshesFile(const std::string& name, const std::vector<std::string>& meshNames) {
    Gr2ObjectPtr material = ModelBuilder::Material(name + "Material", nullptr, {});
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton(name, {ModelBuilder::Bone{"root", -1, {0, 0, 0}}});
    std::vector<Gr2ObjectPtr> meshes;
    std::vector<Gr2ObjectPtr> vertexDatas;
    std::vector<Gr2ObjectPtr> topologies;
    for (const std::string& meshName : meshNames) {
        std::vector<Gr2ObjectPtr> vertices;
        for (const auto& p : {std::vector<float>{0, 0, 0}, std::vector<float>{1, 0, 0}, std::vector<float>{0, 1, 0}}) {
            vertices.push_back(ModelBuilder::Vertex(Gr2TypeTree::PNT332VertexType,
                                                    {{"Position", p}, {"Normal", {0, 0, 1}}, {"TextureCoordinates0", {0, 0}}}));
        }
        Gr2ObjectPtr vertexData = ModelBuilder::VertexData(Gr2TypeTree::PNT332VertexType, vertices);
        Gr2ObjectPtr topology = ModelBuilder::Topology({0, 1, 2}, {{{0, 0, 1}}});
        meshes.push_back(ModelBuilder::Mesh(meshName, vertexData, topology, {material}, {"root"}));
        vertexDatas.push_back(vertexData);
        topologies.push_back(topology);
    }
    Gr2ObjectPtr model = ModelBuilder::Model(name, skeleton, meshes);
    Gr2ObjectPtr info = ModelBuilder::FileInfo(name);
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", vertexDatas)
        .Array("TriTopologies", topologies)
        .Array("Meshes", meshes)
        .Array("Models", {model});
    return info;
}

std::vector<std::string> PieceMeshes(const char* part) {
    std::vector<std::string> names;
    for (const char* prefix : Trophy::EMBLEM_NAMES) {
        names.push_back(std::string(prefix) + part);
    }
    return names;
}

class TrophyModelTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        std::vector<std::string> cup = PieceMeshes("RimShape");
        cup.push_back("Trophy_CareerShape");
        Put("common/Props/Meshes/Trophy_Career_normals.gr2", Write(MeshesFile("CareerCup", cup)));
        Put("common/Props/Meshes/Trophy_Career_Emblems.gr2", Write(MeshesFile("CareerEmblems", PieceMeshes("EmblemShape"))));
        for (const char* medal : {"Gold", "Silver", "Bronze"}) {
            Put(std::string("common/Props/Textures/Trophy_Career_") + medal + ".tga", Tga(Solid(4, 4, 0xffcc00ff), 4, 4));
        }
        characters->GetCareer(characters->GetCurrentCharacter(0)).Reset();
    }
    void TearDown() override {
        characters->GetCareer(characters->GetCurrentCharacter(0)).Reset();
        EventLogic::Instance()->SetCurrentStageEvent(0, 0);
        GameElementContainer::Instance()->Destroy();
        GrannyFileSetup::TearDown();
    }

    static Mesh* FindMesh(GrannyModel* model, const std::string& name) {
        return model != nullptr ? model->GetMesh(model->FindGrannyMesh(name.c_str())) : nullptr;
    }

    CharacterManager* const characters = CharacterManager::Instance();
};

TEST_F(TrophyModelTest, TheCareerCupShowsTheFinishedStagesInTheMedalOfTheCurrentStage) {
    Career& career = characters->GetCareer(characters->GetCurrentCharacter(0));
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
        EXPECT_EQ(rim->GetBatchMaterial(0)->GetTexture(0), trophy.baseTexture.Get());
    }
    // The unfinished current stage has no medal yet: bronze.
    Texture* const bronze = manager->Load("<CP>\\Props\\Textures\\Trophy_Career_Bronze.tga", 1, true, true);
    EXPECT_EQ(trophy.baseTexture.Get(), bronze);
    bronze->RemoveReference();
    Mesh* const cup = FindMesh(trophy.model, "Trophy_CareerShape");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->GetBatchMaterial(0)->GetTexture(0), trophy.baseTexture.Get());
}

}  // namespace
