#pragma once
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/Physics/Physics.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Main/CastManager.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"

#include <string>

// A disc with a level folder ("<LP>" = common/Levels/Test, its platform twin under wii), the
// renderer and the collision world running, and no cast left from earlier tests. The world is
// shut down again afterwards, and the crowd settings a level file may set are put back.
class WorldTestSetup : public TextureTestSetup {
protected:
    static constexpr const char* LEVEL_FOLDER = "common/Levels/Test/";
    static constexpr const char* LEVEL_SETTINGS_ON_DISC = "common/Levels/Test/Settings/level.txt";

    void SetUp() override {
        TextureTestSetup::SetUp();
        if (IsSkipped()) {
            return;
        }
        ResetCasts();
        FileSystem* const files = FileSystem::Instance();
        files->SetShortcut("<LP>", "common/Levels/Test/", false);
        files->SetShortcut("<PLP>", "wii/Levels/Test", false);
        ASSERT_TRUE(Physics::Instance()->Init());
    }

    void TearDown() override {
        if (!IsSkipped()) {
            world->Exit();
            world->currentLevelName = "";
            world->fpsHistoryEnabled = false;
            Physics::Instance()->Exit();
            RenderQueue::Instance()->Clear(0);
            StreamingModelManager::Instance()->Exit();
            ResetCasts();
            SpectatorLevelSettings* const crowd = SpectatorLevelSettings::Instance();
            crowd->scale = savedCrowd.scale;
            crowd->postDisciplineDetailFactor = savedCrowd.postDisciplineDetailFactor;
            crowd->shadowColor = savedCrowd.shadowColor;
        }
        TextureTestSetup::TearDown();
    }

    static void ResetCasts() {
        CastManager* const casts = CastManager::Instance();
        casts->DestroyGroup(Cast::GROUP_PERSISTENT);
        casts->DestroyGroup(Cast::GROUP_GAMESTATE);
        casts->Clear();
    }

    // The level's settings file: the given objects, each an "OBJECT START" block.
    void PutLevel(const std::string& objects) const { disc.Write(LEVEL_SETTINGS_ON_DISC, objects); }

    static std::string Object(const char* type, const char* name, const std::string& body) {
        return std::string("OBJECT START\nclass type: \"") + type + "\"\n[" + type + "] \"" + name + "\"\n{\n" +
               body + "}\n";
    }

    World* const world = World::Instance();
    const struct {
        float scale = SpectatorLevelSettings::Instance()->scale;
        float postDisciplineDetailFactor = SpectatorLevelSettings::Instance()->postDisciplineDetailFactor;
        Color shadowColor = SpectatorLevelSettings::Instance()->shadowColor;
    } savedCrowd;
};
