/*
 * Tests how AssetManager loads Granny files from the fixture's files, where "<CP>" paths are tried
 * in the wii folder before the common folder. The tests cover texture search paths, files shared
 * between loads with the platform copy preferred, animations that become trackers only on models
 * whose template lists them, and meshes found by name in a scene file. The fixture's granny object
 * counts loaded files, so each load can be checked for whether it opened a new file.
 */
#include "Game/Assets/AssetManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyFile.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using AssetManagerTest = GrannyFileSetup;

TEST_F(AssetManagerTest, TheTexturesBesideAndAboveTheModelFolderAreSearchedFirst) {
    // The search path lists the Textures folder beside the model's folder, then the platform's top
    // Textures folder, and appends an extra path last.
    EXPECT_STREQ(AssetManager::TexturePath("wii/Props/Meshes/Tree.gr2", nullptr).c_str(),
                 "wii/Props/Textures;wii/Textures");
    EXPECT_STREQ(AssetManager::TexturePath("wii/Props/Meshes/Tree.gr2", "<CP>/Extra").c_str(),
                 "wii/Props/Textures;wii/Textures;<CP>/Extra");
}

TEST_F(AssetManagerTest, FilesAreSharedAndThePlatformTwinIsPreferred) {
    Put("common/Models/Rig.gr2", Write(GeometryOnly()));
    GrannyFile* first = AssetManager::CreateGrannyFile("<CP>/Models/Rig.gr2", nullptr, true, nullptr);
    ASSERT_NE(first, nullptr);
    // A second load of the same path returns the same object and opens no file.
    EXPECT_EQ(AssetManager::CreateGrannyFile("<CP>/Models/Rig.gr2", nullptr, true, nullptr), first);
    EXPECT_EQ(granny->GetFileCount(), 1);
    EXPECT_EQ(AssetManager::CreateGrannyFile("<CP>/Models/None.gr2", nullptr, true, nullptr), nullptr);

    Put("wii/Models/Twin.gr2", Write(GeometryOnly()));
    // The common twin holds three bytes that cannot load, so a loaded file shows that the wii copy
    // was taken.
    Put("common/Models/Twin.gr2", Bytes{1, 2, 3});
    GrannyFile* twin = AssetManager::CreateGrannyFile("<CP>/Models/Twin.gr2", nullptr, true, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_STREQ(twin->GetFileName().c_str(), "wii/Models/Twin.gr2");
}

TEST_F(AssetManagerTest, AnimationsAttachOnlyToModelsWhoseTemplateListsThem) {
    // Animations are read from the platform folder only.
    PutRig();
    Put("wii/Animations/Turn.gr2", Write(AnimationOnly()));
    Put("wii/Animations/Other.gr2", Write(ModelBuilder::FileInfo("Other")));
    std::unique_ptr<GrannyModel> model(AssetManager::CreateGrannyModel("<CP>/Models/Rig.gr2", nullptr, true, nullptr));
    ASSERT_NE(model, nullptr);
    // The template records the bare file name, without its folders.
    EXPECT_STREQ(model->GetModelTemplate()->originalFileName.c_str(), "Rig.gr2");
    EXPECT_EQ(AssetManager::LoadGrannyAnimation("<CP>/Animations/Missing.gr2", model.get(), nullptr), nullptr);
    GrannyAnimation* turn = AssetManager::LoadGrannyAnimation("<CP>/Animations/Turn.gr2", model.get(), nullptr);
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(model->GetAnimationTrackerCount(), 1u);
    EXPECT_STREQ(model->GetAnimationTracker(0u)->GetName(), "Turn");
    // The file named "Other" does not attach to the rig and is refused.
    EXPECT_EQ(AssetManager::LoadGrannyAnimation("<CP>/Animations/Other.gr2", model.get(), nullptr), nullptr);

    // A rig whose template names another model: the animation comes back, no tracker is added.
    std::unique_ptr<GrannyModel> plain(AssetManager::CreateGrannyModel("<CP>/Models/Rig.gr2", nullptr, true, nullptr));
    // Taking Turn off the shared "rig" template is what makes this second rig's template stop
    // listing it.
    granny->GetModelTemplate("rig")->RemoveAnimation(turn);
    // The animation already loaded is handed back as the same pointer.
    EXPECT_EQ(AssetManager::LoadGrannyAnimation("<CP>/Animations/Turn.gr2", plain.get(), nullptr), turn);
    EXPECT_EQ(plain->GetAnimationTrackerCount(), 0u);
}

TEST_F(AssetManagerTest, MeshesComeFromTheirSceneFile) {
    PutRig();
    std::unique_ptr<GrannyMesh> mesh(AssetManager::CreateGrannyMesh("body", "<CP>/Models/Rig.gr2", nullptr, true, nullptr));
    ASSERT_NE(mesh, nullptr);
    // An unknown mesh name in an existing scene file gives null.
    EXPECT_EQ(AssetManager::CreateGrannyMesh("nothing", "<CP>/Models/Rig.gr2", nullptr, true, nullptr), nullptr);
    mesh.reset();
}

}  // namespace
