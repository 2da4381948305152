#pragma once
#include "Game/Physics/Physics.h"
#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Colbin/ColbinWriter.h"

#include <gtest/gtest.h>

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

private:
    FileTestDisc disc;
    FileSystem* const files = FileSystem::Instance();
};
