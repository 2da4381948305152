/*
 * Fixture for character model tests. SetUp writes the sample character set onto the Granny test
 * disc, maps <TP> to Textures, installs the shader builder passed to the constructor and only then
 * initialises the technique manager, and resets the look with the name Tester. TearDown exits the
 * manager before it clears the builder. WriteSet writes one discipline's set onto the disc, and
 * IsShown tells whether a named mesh of the base model is bound visible.
 */
#pragma once
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <gtest/gtest.h>

#include <string>

// The sample character set on a test disc, the technique slots filled by the test's own
// recording techniques, and a look to dress the character in.
class CharacterModelFixture : public GrannyFileSetup {
protected:
    explicit CharacterModelFixture(TechniqueManager::ShaderBuilder recorders) : recorders(recorders) {}

    void SetUp() override {
        GrannyFileSetup::SetUp();
        FileSystem::Instance()->SetShortcut("<TP>", "Textures", false);
        std::string error;
        ASSERT_TRUE(SampleCharacterSet::WriteSample(disc.Root(), error)) << error;
        TechniqueManager::Instance()->SetShaderBuilder(recorders);
        TechniqueManager::Instance()->Init();
        look.Reset("Tester");
    }
    void TearDown() override {
        TechniqueManager::Instance()->Exit();
        TechniqueManager::Instance()->SetShaderBuilder(nullptr);
        GrannyFileSetup::TearDown();
    }

    void WriteSet(const SampleCharacterSet::Set& set) const {
        std::string error;
        ASSERT_TRUE(SampleCharacterSet::Write(disc.Root(), set, error)) << error;
    }
    static bool IsShown(const CharacterModel& model, const char* name) {
        GrannyModel* base = model.GetBaseModel();
        const int i = base->FindGrannyMesh(name);
        // A mesh the model lacks, found at an index below 0, counts as hidden.
        return i >= 0 && base->GetMeshBinding(i).visible;
    }

    CustomizationOptions look;

private:
    TechniqueManager::ShaderBuilder recorders;
};
