#pragma once
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Spectators.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/Settings/TextBufferFile.h"

#include <string>
#include <vector>

// The crowd over the runtime tests' two-bone rig (skeleton and mesh file) and its turning
// animation, crowd textures on a fresh disc, and a camera at the origin looking along z. The
// crowd singleton is given back empty, with its defaults, afterwards.
class CrowdTestSetup : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        PutRig();
        Put("wii/Animations/Turn.gr2", Write(AnimationOnly()));
        Put("common/Crowd/Red.tga", Tga(Solid(4, 4, 0xFF0000FF), 4, 4));
        Put("common/Crowd/Blue.tga", Tga(Solid(4, 4, 0x0000FFFF), 4, 4));
        startedCameras = cameras->GetStackCount() == 0;
        cameras->Init();
        cameras->AddCamera(&camera, "Crowd test camera", 0);
        ASSERT_TRUE(cameras->SetActiveCamera(&camera, false, 0.0f, 0));
        camera.position = Vector3::ZERO;
        camera.direction = Vector3(0.0f, 0.0f, 1.0f);
    }
    void TearDown() override {
        ResetSettings();
        cameras->RemoveCamera(&camera, 0);
        if (startedCameras) {
            cameras->Exit();
        }
        Random::Seed(1);
        GrannyFileSetup::TearDown();
    }

    // Reads the crowd's settings as the "Global" cast would: keys, then the lists.
    void Read(const std::string& keys, const std::string& lists) const {
        const std::string text = "[SpectatorSettings] \"SpectatorSettings\"\n{\n" + keys + lists + "}\n";
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer reader(&file, false);
        settings->Serialize(&reader, SpectatorSettings::MEMBER_NAME);
    }

    // A list section of the settings: its count and its entries' keys.
    static std::string List(const char* name, size_t count, const std::string& entries) {
        return std::string("[") + name + "] \"" + name + "\"\n{\n\"Count\" " + std::to_string(count) + "\n" + entries +
               "}\n";
    }
    static std::string Key(size_t entry, const char* suffix, const std::string& value) {
        return "\"" + std::to_string(entry) + suffix + "\" " + value + "\n";
    }
    // The given limits, one chain of the rig's mesh file, the animation given times and the
    // textures given (all of mesh 0).
    static std::string Lists(const std::vector<unsigned>& limits, size_t animationCount, size_t textureCount,
                             const char* texture = "\"<CP>/Crowd/Red.tga\"") {
        std::string animationKeys, textureKeys, limitKeys;
        for (size_t i = 1; i <= animationCount; ++i) {
            animationKeys += Key(i, ". AnimFile", "\"<CP>/Animations/Turn.gr2\"");
        }
        for (size_t i = 1; i <= textureCount; ++i) {
            textureKeys += Key(i, ". TextureFile", texture) + Key(i, ". MeshIndex", "0");
        }
        for (size_t i = 1; i <= limits.size(); ++i) {
            limitKeys += Key(i, ". LOD - Max Num Objects", std::to_string(limits[i - 1]));
        }
        return List("Animations", animationCount, animationKeys) +
               List("Meshes", 1, Key(1, ". MeshFile", "\"<CP>/Models/Rig.gr2\"")) +
               List("Textures", textureCount, textureKeys) +
               List("MeshLodChains", 1, List("1. Mesh LODs", 1, Key(1, ". Mesh Index", "0"))) +
               List("LodLimits", limits.size(), limitKeys);
    }
    static constexpr const char* MODEL_KEY = "\"ModelFile\" \"<CP>/Models/Rig.gr2\"\n";

    // Spectators of the group at these positions, nothing chosen yet.
    static void Place(Spectators& group, const std::vector<Vector3>& positions) {
        group.spectators.clear();
        for (const Vector3& p : positions) {
            Spectators::Spectator spectator;
            spectator.position = p;
            group.spectators.push_back(spectator);
        }
    }

    template <typename T>
    static void Release(std::vector<T>& list) {
        list.clear();
        list.shrink_to_fit();
    }

    void ResetSettings() const {
        settings->Destroy();
        // Given back, not only emptied: a list that was never filled holds no memory.
        Release(settings->animations);
        Release(settings->meshes);
        Release(settings->textures);
        Release(settings->meshLodChains);
        Release(settings->lodLimits);
        settings->modelFile = "";
        settings->characterHeight = 1.5f;
        settings->characterWidth = 0.8f;
        settings->totalScale = 1.0f;
        settings->minScale = 0.8f;
        settings->maxScale = 1.2f;
        settings->minGreyTint = 0.8f;
        settings->maxGreyTint = 1.0f;
        settings->maxNeighbourDistance = 15.0f;
        settings->changeAnimations = false;
        settings->billboardNumAniSamples = 5;
        settings->shadowSizeFactor = 4.0f;
        settings->billboardResolution = 128;
    }

    SpectatorSettings* const settings = SpectatorSettings::Instance();
    CameraManager* const cameras = CameraManager::Instance();
    bool startedCameras = false;
    Camera camera;
};
