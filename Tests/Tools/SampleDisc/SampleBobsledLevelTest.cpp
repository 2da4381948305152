#include "Tools/SampleDisc/SampleBobsled.h"

#include "Game/World/Level.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both runs lie under a sky: where no track is drawn the frame shows a pale sky, not black.
TEST(SampleBobsledLevel, EveryRunHasASkyColouredBackgroundAndTheSkyDome) {
    for (const char* name : SampleBobsled::LEVELS) {
        const std::string text = SampleBobsled::LevelSettings(name);
        EXPECT_NE(text.find("SkyDome"), std::string::npos) << name;
        Level level;
        Cast cast("Level", "", Cast::GROUP_GAMESTATE);
        cast.AddMember(&level, "Level Settings", false, false);
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned int>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, &cast, nullptr);
        cast.Clear(false);
        EXPECT_GT(level.backgroundColor.blue, 0.5f) << name;
    }
}

}  // namespace
