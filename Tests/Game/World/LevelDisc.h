#pragma once
#include "Game/Physics/Physics.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Colbin/ColbinWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A disc with the common ("<CP>" = common) and platform ("<PP>" = wii) folders and a running
// collision world, both gone again when it goes.
class LevelDisc {
public:
    LevelDisc() {
        files->SetShortcut("<CP>", "common", false);
        files->SetShortcut("<PP>", "wii", false);
        EXPECT_TRUE(Physics::Instance()->Init());
    }
    ~LevelDisc() {
        Physics::Instance()->Exit();
        files->RemoveShortcut("<CP>");
        files->RemoveShortcut("<PP>");
    }
    LevelDisc(const LevelDisc&) = delete;
    LevelDisc& operator=(const LevelDisc&) = delete;

    void Write(const std::string& path, const std::string& bytes) const { disc.Write(path, bytes); }
    void PutMesh(const std::string& path, const ColbinWriter& writer) const {
        const std::vector<std::uint8_t> bytes = writer.Build();
        disc.Write(path, std::string(bytes.begin(), bytes.end()));
    }

    // A level whose collision is the mesh, put on the disc as the test level's, made the world's
    // active level; without its mesh when the mesh did not load. The caller clears the world's
    // level before the level goes.
    std::unique_ptr<Level> ActiveLevel(const ColbinWriter& mesh) const {
        PutMesh("wii/Levels/Test/test.colbin", mesh);
        auto level = std::make_unique<Level>();
        level->commonFile = "<CP>/Levels/Test/test.obj";
        level->OnCollisionFileChanged();
        level->LoadCollision();
        World::Instance()->activeLevel = level.get();
        return level;
    }

private:
    FileTestDisc disc;
    FileSystem* const files = FileSystem::Instance();
};
