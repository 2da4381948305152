#include "Game/GameStates/MainMenu/MenuFlakes.h"
#include "Game/GameStates/MainMenu/SnowFlakes.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Base/GenericFactory.h"
#include "Library/File/MemFile.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Math/Random.h"
#include "Tests/Game/VisualFx/HeadlessRendererTest.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int SEED = 99;
constexpr float SNOW_FRAME = 1.0f / 60.0f;

// Flakes on a screen of 640 x 480 from a seeded sequence; the screen and the sequence are
// as they were afterwards.
class SnowFlakesTest : public testing::Test {
protected:
    void SetUp() override {
        saved = Align2d::fullscreenRect;
        Align2d::fullscreenRect = FRect(0.0f, 0.0f, 640.0f, 480.0f);
        Random::Seed(SEED);
    }
    void TearDown() override {
        Random::Seed(1);
        Align2d::fullscreenRect = saved;
    }

    // Flakes that spawn one flake at the first update and no more.
    static void SpawnOnce(SnowFlakes& flakes, float deltaTime) {
        flakes.emissionRate = 0.0f;
        flakes.Update(deltaTime);
        flakes.emissionRate = 1e9f;
    }

    FRect saved;
};

TEST_F(SnowFlakesTest, EaseIsSmoothstep) {
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}};
    for (const auto& [t, eased] : cases) {
        EXPECT_FLOAT_EQ(SnowFlakes::Ease(t), eased) << t;
    }
}

// At 60 frames a second the timer first exceeds the default rate at every second frame; a
// flake lives three seconds, so about 90 live at once.
TEST_F(SnowFlakesTest, AtSixtyFramesASecondAFlakeSpawnsEverySecondFrame) {
    SnowFlakes flakes;
    for (int frame = 1; frame <= 40; ++frame) {
        flakes.Update(SNOW_FRAME);
        EXPECT_EQ(flakes.CountAlive(), frame / 2) << frame;
    }
    for (int frame = 41; frame <= 600; ++frame) {
        flakes.Update(SNOW_FRAME);
    }
    EXPECT_GE(flakes.CountAlive(), 89);
    EXPECT_LE(flakes.CountAlive(), 91);
    // However long a frame, it spawns one flake at most.
    SnowFlakes slow;
    slow.Update(0.5f);
    EXPECT_EQ(slow.CountAlive(), 1);
}

TEST_F(SnowFlakesTest, NoMoreThanAHundredLiveAndTheFirstDeadOneIsReused) {
    SnowFlakes flakes;
    flakes.emissionRate = 0.0f;
    flakes.lifeTime = 1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        flakes.Update(SNOW_FRAME);
    }
    EXPECT_EQ(flakes.CountAlive(), SnowFlakes::MAX_FLAKES);
    flakes.flakes[7].isAlive = false;
    flakes.Update(SNOW_FRAME);
    EXPECT_TRUE(flakes.flakes[7].isAlive);
    EXPECT_FLOAT_EQ(flakes.flakes[7].lifeTimer, SNOW_FRAME);
}

struct LifeStep {
    float lifeTimer;
    float alpha;
    bool alive;
};

// With the defaults (fade in 0.75 s, fade out over the last 1 s of 3 s), in steps of a
// quarter second from the spawn; the alpha is that of the step's start during the fade-in.
const LifeStep LIFE[] = {
    {0.25f, 0.0f, true},       {0.5f, 1.0f / 3.0f, true}, {0.75f, 2.0f / 3.0f, true}, {1.0f, 1.0f, true},
    {2.0f, 1.0f, true},        {2.25f, 0.75f, true},      {2.5f, 0.5f, true},         {2.75f, 0.25f, true},
    {3.0f, 0.0f, true},        {3.25f, 0.0f, false},
};

TEST_F(SnowFlakesTest, AFlakeFadesInStaysFadesOutAndDies) {
    SnowFlakes flakes;
    SpawnOnce(flakes, 0.25f);
    const SnowFlakes::Flake& flake = flakes.flakes[0];
    float time = 0.25f;
    for (const LifeStep& step : LIFE) {
        while (time < step.lifeTimer - 1e-3f) {
            flakes.Update(0.25f);
            time += 0.25f;
        }
        SCOPED_TRACE(step.lifeTimer);
        EXPECT_EQ(flake.isAlive, step.alive);
        if (step.alive) {
            EXPECT_NEAR(flake.lifeTimer, step.lifeTimer, 1e-5f);
            EXPECT_NEAR(flake.alpha, step.alpha, 1e-5f);
        }
    }
}

// The spawn draws the size first, then the place on the screen.
TEST_F(SnowFlakesTest, AFlakeSpawnsWithARandomSizeAtARandomPlaceOnTheScreen) {
    SnowFlakes flakes;
    const float inv = Random::INV_RAND_MAX_FLOAT;
    Random::Seed(SEED);
    const float size = 10.0f + 15.0f * float(Random::Int()) * inv;
    const float x = 640.0f * float(Random::Int()) * inv;
    const float y = 480.0f * float(Random::Int()) * inv;
    Random::Seed(SEED);
    SpawnOnce(flakes, SNOW_FRAME);
    EXPECT_FLOAT_EQ(flakes.flakes[0].size, size);
    EXPECT_FLOAT_EQ(flakes.flakes[0].position.x, x);
    EXPECT_FLOAT_EQ(flakes.flakes[0].position.y, y);
}

// A fade-in of no length from a menu file would divide by zero: the flake is there at once.
TEST_F(SnowFlakesTest, AFadeInOfNoLengthShowsTheFlakeAtOnce) {
    SnowFlakes flakes;
    flakes.fadeInTime = 0.0f;
    SpawnOnce(flakes, 0.1f);
    EXPECT_EQ(flakes.flakes[0].alpha, 1.0f);
    flakes.Update(0.1f);
    EXPECT_EQ(flakes.flakes[0].alpha, 1.0f);
}

// What a frame of drawing sent: each vertex's position and colour.
struct SentVertex {
    float x, y;
    int alpha;
};

std::vector<SentVertex> TakeSentVertices() {
    std::vector<SentVertex> vertices;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) == GXCall::Position3f32) {
            const auto args = GXRecorder::ArgsAt(i);
            vertices.push_back({args[0].Float(), args[1].Float(), -1});
        } else if (GXRecorder::CallAt(i) == GXCall::Color4u8 && !vertices.empty()) {
            vertices.back().alpha = int(GXRecorder::ArgsAt(i)[3].Int());
        }
    }
    GXRecorder::Clear();
    return vertices;
}

// Flakes drawn headless; the texture is the manager's replacement for a missing file.
class SnowFlakesDrawTest : public HeadlessRender2dTest {
protected:
    // The settings name a texture file that does not exist.
    static void ReadFlakeTexture(SnowFlakes& flakes) {
        ReadSettings(flakes, "[SnowFlakes] \"\"\n{\n\"FlakeTexture\" \"missing.tga\"\n}\n");
    }

    static std::vector<SentVertex> Drawn(SnowFlakes& flakes) {
        GXRecorder::SetOn(true);
        flakes.Render();
        GXRecorder::SetOn(false);
        return TakeSentVertices();
    }

    static SnowFlakes::Flake Flake(float lifeTimer, float alpha) {
        SnowFlakes::Flake flake;
        flake.position = Vector2(200.0f, 300.0f);
        flake.size = 20.0f;
        flake.isAlive = true;
        flake.lifeTimer = lifeTimer;
        flake.alpha = alpha;
        return flake;
    }
};

// A flake just spawned with the defaults is drawn 50.625 units above its place, 1.421875
// times its size, turned by 1.18125 radians and at alpha 0.15625; a settled one is drawn at
// its place, upright, at its own alpha.
TEST_F(SnowFlakesDrawTest, AFlakeSettlesFromAboveLargerTurnedAndFaintIntoItsPlace) {
    if (!started) {
        return;
    }
    SnowFlakes flakes;
    EXPECT_TRUE(Drawn(flakes).empty());
    ReadFlakeTexture(flakes);
    ASSERT_NE(flakes.flakeTexture, nullptr);

    flakes.flakes[0] = Flake(0.0f, 0.0f);
    std::vector<SentVertex> sent = Drawn(flakes);
    ASSERT_EQ(sent.size(), 4u);
    float cx = 0.0f, cy = 0.0f;
    for (const SentVertex& v : sent) {
        cx += v.x / 4.0f;
        cy += v.y / 4.0f;
        EXPECT_NEAR(v.alpha, 0.15625f * 255.0f, 1.0f);
    }
    EXPECT_NEAR(cx, 200.0f, 1e-3f);
    EXPECT_NEAR(cy, 300.0f - 50.625f, 1e-3f);
    // Every corner lies half a diagonal from the centre, turned off the axes.
    const float side = 20.0f * 1.421875f;
    for (const SentVertex& v : sent) {
        EXPECT_NEAR(std::hypot(v.x - cx, v.y - cy), side * std::sqrt(0.5f), 1e-3f);
        const float angle = std::atan2(v.y - cy, v.x - cx);
        const float offAxes = std::fmod(angle - 1.18125f + 8.0f * 3.14159265f, 3.14159265f / 2.0f);
        EXPECT_NEAR(offAxes, 3.14159265f / 4.0f, 1e-3f);
    }

    flakes.flakes[0] = Flake(2.5f, 0.5f);
    sent = Drawn(flakes);
    ASSERT_EQ(sent.size(), 4u);
    for (const SentVertex& v : sent) {
        EXPECT_NEAR(std::fabs(v.x - 200.0f), 10.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(v.y - 300.0f), 10.0f, 1e-3f);
        EXPECT_NEAR(v.alpha, 0.5f * 255.0f, 1.0f);
    }
}

const char* const SNOW_MENU = R"(<root>
  <Menu name="Snow">
    <MenuFlakes name="Flakes" dynamic="true" LifeTime="5" MaxFlakeSize="30" EmissionRate="0.5"/>
  </Menu>
</root>)";

// Menu files create the item by name with the flakes' settings; the menu's update drives the
// flakes and its drawing draws them.
TEST_F(SnowFlakesDrawTest, AMenuFileCarriesTheFlakesWhichTheMenuUpdatesAndDraws) {
    if (!started) {
        return;
    }
    MenuFlakes::Register();
    MenuManager* const manager = MenuManager::Instance();
    manager->Init();
    std::string xml = SNOW_MENU;
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(xml.data()), static_cast<int>(xml.size()), nullptr);
    Menu* const menu = MenuLoader().LoadMenu("Snow", &file);
    ASSERT_NE(menu, nullptr);
    auto* const item = dynamic_cast<MenuFlakes*>(menu->GetRootItem()->GetChild("Flakes"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->flakes->lifeTime, 5.0f);
    EXPECT_EQ(item->flakes->maxFlakeSize, 30.0f);
    EXPECT_NE(item->flakes->flakeTexture, nullptr);
    MenuTraversalState update(0.6f, true);
    item->DoUpdate(&update);
    EXPECT_EQ(item->flakes->CountAlive(), 1);
    MenuTraversalState render(0.0f, false);
    GXRecorder::SetOn(true);
    item->DoRender(&render);
    GXRecorder::SetOn(false);
    EXPECT_EQ(TakeSentVertices().size(), 4u);
    manager->UnloadAllMenus();
    manager->Exit();
}

}  // namespace
