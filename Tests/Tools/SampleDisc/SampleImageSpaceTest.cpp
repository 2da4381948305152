#include "Tools/SampleDisc/SampleImageSpace.h"

#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/WrittenSampleDisc.h"
#include "Tools/SampleDisc/SampleGlobalSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The level's own elements are not wanted here: only the members the cast already holds.
struct NoElements {
    Object* Create(Cast*, const char*, const char*) { return nullptr; }
};

void Parse(const std::string& path, Cast& cast) {
    NoElements none;
    AsciiSerializer::CreateCallback callback(
        new AsciiSerializer::CreateCallback::MemberDelegate<NoElements>(&none, &NoElements::Create));
    AsciiSerializer::ParseFile(path.c_str(), &cast, &callback);
}

// The disc's level settings files, as paths inside the disc.
std::vector<std::string> LevelSettingsFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "common/Levels")) {
        if (entry.path().filename() == "level.txt") {
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

class SampleImageSpaceTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
        VisualFxImageSpace::Instance()->Init();
        parameters = VisualFxImageSpace::Instance()->params;
    }
    void TearDown() override { VisualFxImageSpace::Instance()->Exit(); }

    // Every fader at full, as the parameters are made.
    void FullFaders() const {
        parameters->local->motionBlurIntensity.SetFade(1.0f);
        parameters->local->shakeStrength.SetFade(1.0f);
        parameters->local->shakeOpacity.SetFade(1.0f);
    }

    FileTestDisc disc;
    ImageSpaceParameters* parameters = nullptr;
};

// A level that is loaded stills the motion blur and the shake; without that each frame of a
// discipline that never drives them is the last one again, shaken by a pixel.
TEST_F(SampleImageSpaceTest, EveryLevelsSettingsStillTheMotionBlurAndTheShake) {
    const std::vector<std::string> files = LevelSettingsFiles(disc.Root());
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        FullFaders();
        Cast level{"Level", "", Cast::GROUP_GAMESTATE};
        level.AddMember(parameters->local, "VisualFx|ImageSpaceLocal", false, false);
        Parse(file, level);
        level.RemoveMember(parameters->local);
        EXPECT_EQ(parameters->local->motionBlurIntensity.GetFadeValue(), 0.0f) << file;
        EXPECT_EQ(parameters->local->shakeStrength.GetFadeValue(), 0.0f) << file;
        EXPECT_EQ(parameters->local->shakeOpacity.GetFadeValue(), 0.0f) << file;
    }
}

TEST_F(SampleImageSpaceTest, TheGlobalSettingsLeaveTheScreenStill) {
    FullFaders();
    parameters->global->turnOnGlobally = true;
    Cast global{"Global", "", Cast::GROUP_PERSISTENT};
    global.AddMember(parameters->global, "VisualFx|ImageSpaceGlobal", false, false);
    Parse(SampleGlobalSettings::SETTINGS_FILE, global);
    global.RemoveMember(parameters->global);
    EXPECT_FALSE(parameters->global->turnOnGlobally);
    EXPECT_EQ(parameters->local->shakeStrength.GetFadeValue(), 0.0f);
    EXPECT_EQ(parameters->local->shakeOpacity.GetFadeValue(), 0.0f);
}

}  // namespace
