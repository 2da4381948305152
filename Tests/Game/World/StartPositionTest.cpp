/*
 * Tests that a level's start position, read from a level file through the "Level" cast, sets the
 * level's start position, heading, sector indicator and start sector. The fixture creates the cast
 * and adds a fresh Level as a member. Read then writes a generated object block to the test disc
 * and has the cast manager load the cast's settings. The tests cover headings across whole turns,
 * a block without a heading, a serialized start read back, and how the start is owned and created
 * by the factory.
 */
#include "Game/World/Level.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/Main/Cast.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Game/World/LevelDisc.h"
#include "Tests/Library/Main/CastTestSupport.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The cast is created with this shortcut path, but Read writes the disc path below, so a test sees
// its body only if the shortcut resolves to that file.
constexpr const char* START_SETTINGS_PATH = "<CP>\\Settings\\level.txt";
constexpr const char* START_SETTINGS_ON_DISC = "common/Settings/level.txt";

// The start position's block of a level file with the given lines in its section.
std::string StartSettings(const std::string& body) {
    // For the body "\"Position\" 1 2 3\n" this gives the class line, the [StartPosition] header
    // with the member name, then "{", the body and "}"; the body must end in a newline because "}"
    // is appended directly.
    std::string settings = "OBJECT START\nclass type: \"StartPosition\"\n[StartPosition] \"";
    settings.append(Level::START_POSITION_MEMBER_NAME).append("\"\n{\n").append(body).append("}\n");
    return settings;
}

// Headings are the same when they differ by whole turns.
void ExpectSameHeading(float actual, float expected) {
    // Taking the absolute value makes the check ignore which way the two headings differ.
    const float difference = std::fabs(Math::GetAngleDifference(actual, expected));
    EXPECT_LT(difference, 1e-4f) << actual << " vs " << expected;
}

// A level in the cast "Level", as the world makes it, reading its file from a disc.
class StartPositionTest : public CastTestBase {
protected:
    void SetUp() override {
        CastTestBase::SetUp();
        disc = std::make_unique<LevelDisc>();
        cast = manager->CreateCast(World::LEVEL_CAST_NAME, START_SETTINGS_PATH, Cast::GROUP_GAMESTATE);
        level = std::make_unique<Level>();
        cast->AddMember(level.get(), "Level Settings", false, false);
    }
    void TearDown() override {
        // The cast holds the raw level pointer, so the level is removed from the cast before it is
        // deleted.
        cast->RemoveMember(level.get());
        level.reset();
        disc.reset();
        CastTestBase::TearDown();
    }
    void Read(const std::string& body) {
        disc->Write(START_SETTINGS_ON_DISC, StartSettings(body));
        manager->LoadSettings(cast, START_SETTINGS_PATH);
    }

    std::unique_ptr<LevelDisc> disc;
    Cast* cast = nullptr;
    std::unique_ptr<Level> level;
};

TEST_F(StartPositionTest, TheLevelFilesStartPlacesTheLevelsStartAndItsSectorIndicator) {
    // std::to_string writes six decimals, so Math::PI becomes "3.141593"; the heading check's 1e-4
    // tolerance absorbs that rounding, and the angle comparison also covers 4.0 and 1.75·PI past
    // half a turn.
    const float headings[] = {0.5f, Math::PI * 0.5f, Math::PI, 4.0f, Math::PI * 1.75f};
    for (const float heading : headings) {
        SCOPED_TRACE(heading);
        Read("\"Position\" 10.000000 -20.000000 30.000000\n\"Rotation Y\" " + std::to_string(heading) +
             "\n\"Sector\" \"Slope_02\"\n");
        ExpectSameHeading(level->GetLevelStartRotation(), heading);
        EXPECT_EQ(level->GetLevelStartPosition(), Vector3(10.0f, -20.0f, 30.0f));
        // The sector indicator is expected at the start position itself.
        EXPECT_EQ(level->sectorIndicator, Vector3(10.0f, -20.0f, 30.0f));
        EXPECT_STREQ(level->startPosition->startSector.c_str(), "Slope_02");
        // The heading turns +Z: a quarter turn faces +X.
        const Vector3 forward = level->startPosition->GetMatrix().GetDir();
        // The expected forward is (sin h, ·, cos h): at h = PI/2 that is x = 1, z = 0, facing +X.
        EXPECT_NEAR(forward.x, std::sin(heading), 1e-4f);
        EXPECT_NEAR(forward.z, std::cos(heading), 1e-4f);
    }
}

TEST_F(StartPositionTest, AStartWithoutHeadingFacesStraightOn) {
    // A rotation of 2 is set first, so the check shows that a block without "Rotation Y" resets
    // the heading to 0 rather than keeping the old one.
    level->startPosition->SetMatrix(Matrix4::CreateRotationY(2.0f));
    Read("\"Position\" 1.000000 2.000000 3.000000\n");
    ExpectSameHeading(level->GetLevelStartRotation(), 0.0f);
    EXPECT_EQ(level->startPosition->GetMatrix().GetDir(), Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(StartPositionTest, TheWrittenHeadingReadsBackToTheSamePlacement) {
    StartPosition written;
    Matrix4 placed = Matrix4::CreateRotationY(2.5f);
    placed.SetTranslation(4.0f, 5.0f, 6.0f);
    written.SetMatrix(placed);
    written.startSector = "Finish";
    TextBufferFile file;
    {
        AsciiSerializer writer(&file, true);
        written.Serialize(&writer, Level::START_POSITION_MEMBER_NAME);
    }
    // The section's lines, without its own braces.
    const std::string& text = file.GetText();
    // The text between the first '{' and the last '}' is taken without either brace: for
    // "…{\nX\n}\n" the length rfind('}') - open - 1 yields "\nX\n". StartSettings then wraps it in
    // braces again.
    const size_t open = text.find('{');
    Read(text.substr(open + 1, text.rfind('}') - open - 1));
    ExpectSameHeading(level->GetLevelStartRotation(), 2.5f);
    EXPECT_EQ(level->GetLevelStartPosition(), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_STREQ(level->startPosition->startSector.c_str(), "Finish");
}

TEST_F(StartPositionTest, TheStartIsAMarkerTheLevelOwnsAndLevelFilesMayCreate) {
    // The level makes its own start marker, gives it a back pointer to the level, and lists it in
    // the cast under START_POSITION_MEMBER_NAME.
    EXPECT_EQ(level->startPosition->level, level.get());
    EXPECT_EQ(cast->FindMember(Level::START_POSITION_MEMBER_NAME, 0)->object, level->startPosition);
    EXPECT_TRUE(level->startPosition->GetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER));
    EXPECT_FLOAT_EQ(level->startPosition->boundingSphere.radius, 2.0f);
    // Register is called twice to show that registering again still leaves a working factory
    // entry.
    StartPosition::Register();
    StartPosition::Register();
    std::unique_ptr<GameElement> made(GenericFactory<GameElement>::Instance()->Create(StartPosition::CLASS_NAME, false));
    EXPECT_NE(dynamic_cast<StartPosition*>(made.get()), nullptr);
}

} // namespace
