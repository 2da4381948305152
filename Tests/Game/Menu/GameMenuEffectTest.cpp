#include "Game/Menu/GameMenuEffectClasses.h"
#include "Game/Menu/MenuBlobEffect.h"
#include "Game/Menu/MenuButtonEffect.h"
#include "Game/Menu/MenuSkiMoveEffect.h"
#include "Game/Menu/MenuTextEffect.h"

#include "Library/Base/GenericFactory.h"
#include "Library/File/MemFile.h"
#include "Library/Math/Math.h"
#include "Library/Math/Perlin.h"
#include "Library/Math/Random.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/RunTimeClassName.h"
#include "Library/Util/String.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tools/Settings/CurveSettingsWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

namespace {

// The item the effects act on, pushed with its aligned rectangle as an item's pass does.
constexpr MenuRect ITEM_RECT{FRect(10.0f, 20.0f, 100.0f, 50.0f), 0.0f};
const Vector2 ITEM_CENTRE(60.0f, 45.0f);

void ExpectPoint(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The helper's curves as a test sets them: each either the line through (−1, −1) and (1, 1),
// so that a curve gives back its input, or flat at a value of its own, so that each value an
// effect shows tells which curve it came from.
class CurveHelper {
public:
    CurveHelper() { MenuHelper::Instance()->Init(); }
    ~CurveHelper() { MenuHelper::Instance()->Exit(); }
    CurveHelper(const CurveHelper&) = delete;
    CurveHelper& operator=(const CurveHelper&) = delete;

    static void SetIdentity() {
        for (int i = 0; i < MenuHelper::CURVE_COUNT; ++i) {
            Set(i, {{-1.0f, -1.0f}, {1.0f, 1.0f}});
        }
    }
    // Curve i is flat at FlatValue(i).
    static void SetFlat() {
        for (int i = 0; i < MenuHelper::CURVE_COUNT; ++i) {
            Set(i, {{-1.0f, FlatValue(i)}, {1.0f, FlatValue(i)}});
        }
    }
    static float FlatValue(int function) { return 0.05f * static_cast<float>(function + 1); }

private:
    static void Set(int function, const std::vector<Vector2>& keypoints) {
        CurveSettingsWriter curve;
        curve.keypoints = keypoints;
        curve.Fill(MenuHelper::Instance()->GetFunction(static_cast<MenuHelper::SplineFunction>(function)));
    }
};

class GameMenuCurveEffectTest : public ::testing::Test {
protected:
    CurveHelper helper;
};

// The slide's x offset runs from its start towards its target by the curve; with the curve
// giving back its input and a start of 0, the way in shows x = target·u for u from −1 to 0.
float SlideX(const MenuSkiMoveEffect& slide) {
    return slide.GetValue().x;
}

TEST_F(GameMenuCurveEffectTest, FadeParametersDelayTheWayInAndTheWayOut) {
    CurveHelper::SetIdentity();
    struct Case {
        const char* params;
        float startDelay;
        float endDelay;
    };
    const Case cases[] = {
        {"0.2", 0.2f, 0.2f},
        {"0.2;0", 0.2f, 0.0f},
        {"0.1;0.3", 0.1f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        MenuSkiMoveEffect slide;
        slide.SetOffsets(Vector2::ZERO, Vector2(100.0f, 0.0f));
        slide.SetParams(String(c.params));
        EXPECT_FLOAT_EQ(slide.GetStartDelay(), c.startDelay);
        EXPECT_FLOAT_EQ(slide.GetEndDelay(), c.endDelay);
        slide.Reset();
        slide.Start();
        // Still waiting at the far end of the way in until the start delay is over.
        slide.Update(c.startDelay);
        EXPECT_NEAR(SlideX(slide), -100.0f, 1e-3f);
        slide.Update(0.25f);
        EXPECT_NEAR(SlideX(slide), -75.0f, 1e-3f);
        slide.Update(0.8f);
        EXPECT_NEAR(SlideX(slide), 0.0f, 1e-3f);
        EXPECT_TRUE(slide.IsFinished());
        // Out again: at rest until the end delay is over, then along the positive half.
        slide.End();
        slide.Update(c.endDelay + 0.25f);
        EXPECT_NEAR(SlideX(slide), 25.0f, 1e-3f);
        EXPECT_FALSE(slide.IsFinished());
        slide.Update(0.8f);
        EXPECT_NEAR(SlideX(slide), 100.0f, 1e-3f);
        EXPECT_TRUE(slide.IsFinished());
    }
}

TEST_F(GameMenuCurveEffectTest, AnEmptyParameterStringKeepsTheDelaysAndBadNumbersAreBounded) {
    MenuBlobEffect blob;
    blob.SetParams(String("0.5;0.25"));
    blob.SetParams(String(""));
    EXPECT_FLOAT_EQ(blob.GetStartDelay(), 0.5f);
    EXPECT_FLOAT_EQ(blob.GetEndDelay(), 0.25f);
    // A delay from a menu file is a duration: never below nothing, never without end.
    blob.SetParams(String("-3;1e30"));
    EXPECT_FLOAT_EQ(blob.GetStartDelay(), 0.0f);
    EXPECT_FLOAT_EQ(blob.GetEndDelay(), 3600.0f);
}

// Ended with a move time of 1 and an end delay, a curve effect runs the way out over one
// second after the delay and only then is finished.
TEST_F(GameMenuCurveEffectTest, AnEndedEffectFinishesOneMoveTimeAfterItsEndDelay) {
    CurveHelper::SetIdentity();
    MenuTextEffect text;
    text.SetScales(0.0f, 2.0f);
    text.SetParams(String("0;0.5"));
    text.Reset();
    text.End();
    const std::pair<float, bool> steps[] = {{0.5f, false}, {0.75f, false}, {0.25f, true}};
    const float expectedScale[] = {0.0f, 1.5f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        text.Update(steps[i].first);
        EXPECT_EQ(text.IsFinished(), steps[i].second) << i;
        EXPECT_NEAR(text.GetValue(), expectedScale[i], 1e-4f) << i;
    }
    // Finished, it stays where it ended.
    text.Update(1.0f);
    EXPECT_NEAR(text.GetValue(), 2.0f, 1e-4f);
}

TEST_F(GameMenuCurveEffectTest, AResetEffectIsInvisibleUntilStarted) {
    CurveHelper::SetFlat();
    MenuSkiMoveEffect slide;
    MenuBlobEffect blob;
    MenuTextEffect text;
    MenuCurveEffect* const effects[] = {&slide, &blob, &text};
    for (MenuCurveEffect* effect : effects) {
        effect->Reset();
        EXPECT_TRUE(effect->IsFinished());
        effect->Update(1.0f);
        EXPECT_EQ(effect->GetAlpha(), 0.0f);
        EXPECT_EQ(effect->GetRotation(), 0.0f);
        MenuTraversalState render(0.0f, false);
        render.PushItem(nullptr, ITEM_RECT);
        effect->Push(&render);
        EXPECT_EQ(render.Tint(Color::WHITE).alpha, 0.0f);
        effect->Pop(&render);
        effect->Start();
        effect->Update(0.1f);
        EXPECT_GT(effect->GetAlpha(), 0.0f);
    }
}

// Each effect reads its own three curves: with every curve flat at a value of its own, the
// values an effect shows name the curves it used.
TEST_F(GameMenuCurveEffectTest, EachEffectTakesItsShapeFromItsOwnCurves) {
    CurveHelper::SetFlat();
    const auto flat = [](MenuHelper::SplineFunction function) { return CurveHelper::FlatValue(function); };
    const float turn = 2.0f;

    MenuSkiMoveEffect slide;
    slide.SetOffsets(Vector2(10.0f, 20.0f), Vector2(110.0f, 220.0f));
    slide.SetMotion(turn, 1.0f);
    slide.Start();
    slide.Update(0.5f);
    EXPECT_NEAR(slide.GetValue().x, 10.0f + 100.0f * flat(MenuHelper::SKI_MOVE_X), 1e-4f);
    EXPECT_NEAR(slide.GetValue().y, 20.0f + 200.0f * flat(MenuHelper::SKI_MOVE_Y), 1e-4f);
    EXPECT_NEAR(slide.GetAlpha(), flat(MenuHelper::SKI_MOVE_ALPHA), 1e-5f);
    EXPECT_NEAR(slide.GetRotation(), turn * flat(MenuHelper::SKI_MOVE_ANGLE), 1e-5f);

    struct PopCase {
        const char* name;
        MenuPopEffect* effect;
        MenuHelper::SplineFunction scale;
        MenuHelper::SplineFunction alpha;
        MenuHelper::SplineFunction angle;
    };
    MenuBlobEffect blob;
    MenuTextEffect text;
    const PopCase cases[] = {
        {"blob", &blob, MenuHelper::BLOB_SCALE, MenuHelper::BLOB_ALPHA, MenuHelper::BLOB_ANGLE},
        {"text", &text, MenuHelper::TEXT_SCALE, MenuHelper::TEXT_ALPHA, MenuHelper::TEXT_ANGLE},
    };
    for (const PopCase& c : cases) {
        c.effect->SetScales(1.0f, 3.0f);
        c.effect->SetMotion(turn, 1.0f);
        c.effect->Start();
        c.effect->Update(0.5f);
        EXPECT_NEAR(c.effect->GetValue(), 1.0f + 2.0f * flat(c.scale), 1e-4f) << c.name;
        EXPECT_NEAR(c.effect->GetAlpha(), flat(c.alpha), 1e-5f) << c.name;
        EXPECT_NEAR(c.effect->GetRotation(), turn * flat(c.angle), 1e-5f) << c.name;
    }
}

// The slide turns the item about its centre and then moves it by its offset; the pops turn and
// scale it about its centre. Both act in every pass; the opacity tints render passes only.
TEST_F(GameMenuCurveEffectTest, TransformsActInEveryPassAndTheOpacityTintsRenderPassesOnly) {
    CurveHelper::SetIdentity();
    MenuSkiMoveEffect slide;
    slide.SetOffsets(Vector2::ZERO, Vector2(40.0f, -20.0f));
    slide.SetMotion(-Math::PI, 1.0f);
    MenuBlobEffect blob;
    blob.SetScales(0.0f, 4.0f);
    blob.SetMotion(-Math::PI, 1.0f);
    // Half way out (u = 0.5), where the curves give back 0.5.
    struct Case {
        const char* name;
        MenuCurveEffect* effect;
        Vector2 centre;
        Vector2 rightOfCentre;
    };
    const Case cases[] = {
        // A quarter turn back and an offset of (20, −10).
        {"slide", &slide, ITEM_CENTRE + Vector2(20.0f, -10.0f), ITEM_CENTRE + Vector2(20.0f, -20.0f)},
        // A quarter turn back at twice the size.
        {"blob", &blob, ITEM_CENTRE, ITEM_CENTRE + Vector2(0.0f, -20.0f)},
    };
    for (const Case& c : cases) {
        c.effect->Reset();
        c.effect->End();
        c.effect->Update(0.5f);
        for (const bool isUpdate : {true, false}) {
            MenuTraversalState state(0.0f, isUpdate);
            state.PushItem(nullptr, ITEM_RECT);
            c.effect->Push(&state);
            EXPECT_EQ(state.menuRectStack.GetSize(), 1u) << c.name;
            ExpectPoint(state.menuRectStack.Transform(ITEM_CENTRE), c.centre, c.name);
            ExpectPoint(state.menuRectStack.Transform(ITEM_CENTRE + Vector2(10.0f, 0.0f)), c.rightOfCentre, c.name);
            ASSERT_EQ(state.colorTint.size(), isUpdate ? 0u : 1u) << c.name;
            if (!isUpdate) {
                // 255 × 0.5 cut to 127.
                EXPECT_FLOAT_EQ(state.Tint(Color::WHITE).alpha, 127.0f / 255.0f) << c.name;
            }
            c.effect->Pop(&state);
            EXPECT_EQ(state.menuRectStack.GetSize(), 0u) << c.name;
            EXPECT_TRUE(state.colorTint.empty()) << c.name;
        }
    }
}

// Curves are settings data: an opacity beyond 0 … 1 tints with the edge of the range.
TEST_F(GameMenuCurveEffectTest, AnOpacityBeyondItsRangeIsHeldAtTheEdge) {
    for (const float value : {-0.5f, 1.0f, 3.0f}) {
        CurveSettingsWriter curve;
        curve.keypoints = {{-1.0f, value}, {1.0f, value}};
        curve.minOutput = -1.0f;
        curve.maxOutput = 4.0f;
        curve.Fill(MenuHelper::Instance()->GetFunction(MenuHelper::BLOB_ALPHA));
        MenuBlobEffect blob;
        blob.Start();
        blob.Update(0.5f);
        MenuTraversalState render(0.0f, false);
        blob.Push(&render);
        ASSERT_EQ(render.colorTint.size(), 1u);
        EXPECT_FLOAT_EQ(render.colorTint.back().alpha, value > 0.0f ? 1.0f : 0.0f) << value;
        blob.Pop(&render);
    }
}

// An item's copy keeps the settings, the delays and the run, but not the turn: it starts
// unturned at full opacity with its clock at 0.
TEST_F(GameMenuCurveEffectTest, ACopyKeepsSettingsDelaysAndRunButNotTheTurn) {
    CurveHelper::SetIdentity();
    MenuSkiMoveEffect slide;
    slide.SetOffsets(Vector2(5.0f, 6.0f), Vector2(50.0f, 60.0f));
    slide.SetMotion(1.0f, 2.0f);
    slide.SetParams(String("0.3;0.4"));
    slide.Start();
    slide.Update(0.5f);
    const std::unique_ptr<MenuSkiMoveEffect> copy(static_cast<MenuSkiMoveEffect*>(slide.Clone()));
    EXPECT_FLOAT_EQ(copy->GetStartDelay(), 0.3f);
    EXPECT_FLOAT_EQ(copy->GetEndDelay(), 0.4f);
    EXPECT_EQ(copy->GetValue(), slide.GetValue());
    EXPECT_FALSE(copy->IsFinished());
    EXPECT_EQ(copy->GetRotation(), 0.0f);
    EXPECT_EQ(copy->GetAlpha(), 1.0f);
    // The clock starts at 0 and the turn is gone, but the offsets and the move time stayed:
    // after the delay and half the move time the copy is half way in.
    copy->Update(0.3f + 1.0f);
    EXPECT_NEAR(copy->GetValue().x, 5.0f + 45.0f * -0.5f, 1e-3f);
    EXPECT_EQ(copy->GetRotation(), 0.0f);
    const std::unique_ptr<MenuEffect> blobCopy(MenuBlobEffect().Clone());
    EXPECT_NE(dynamic_cast<MenuBlobEffect*>(blobCopy.get()), nullptr);
    const std::unique_ptr<MenuEffect> textCopy(MenuTextEffect().Clone());
    EXPECT_NE(dynamic_cast<MenuTextEffect*>(textCopy.get()), nullptr);
}

// A shake of at most 16 by 8 through the noise at speed 2, started from rest.
void StartShake(MenuButtonEffect& shake, float time) {
    shake.SetShake(Vector2(16.0f, 8.0f), time, 2.0f);
    shake.Reset();
    shake.Start();
}

TEST(MenuButtonEffectTest, TheEnvelopeRisesOverTheFirstTenthAndFallsOverTheRest) {
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.55f, 0.5f}, {1.0f, 0.0f}};
    for (const auto& [f, height] : cases) {
        EXPECT_NEAR(MenuButtonEffect::Envelope(f), height, 1e-5f) << f;
    }
}

// The shake is the noise at the clock's place under the envelope: nothing at its start and
// end, the noise itself at a tenth of its time.
TEST(MenuButtonEffectTest, AShakeIsStillAtItsEndsAndFullAtATenthOfItsTime) {
    Random::Seed(7);
    MenuButtonEffect shake;
    StartShake(shake, 1.0f);
    const float offset = shake.GetNoiseOffset();
    Random::Seed(7);
    EXPECT_FLOAT_EQ(offset, static_cast<float>(Random::Int()) / 32767.0f);
    const auto noiseX = [&](float t) { return Perlin::noise.PerlinNoise1D(t * 2.0f + offset); };
    const auto noiseY = [&](float t) { return Perlin::noise.PerlinNoise1D(0.5f * offset + t * 2.0f); };

    shake.Update(0.1f);
    EXPECT_NEAR(shake.GetValue().x, 16.0f * noiseX(0.1f), 1e-4f);
    EXPECT_NEAR(shake.GetValue().y, 8.0f * noiseY(0.1f), 1e-4f);
    EXPECT_FALSE(shake.IsFinished());
    shake.Update(0.45f);
    EXPECT_NEAR(shake.GetValue().x, 0.5f * 16.0f * noiseX(0.55f), 1e-4f);
    shake.Update(0.5f);
    EXPECT_FLOAT_EQ(shake.GetTimer(), 1.0f);
    EXPECT_EQ(shake.GetValue(), Vector2::ZERO);
    EXPECT_TRUE(shake.IsFinished());
}

// The offset keeps to [0, 1], where the noise still changes smoothly from frame to frame.
TEST(MenuButtonEffectTest, TheNoiseOffsetStaysWithinOne) {
    for (unsigned int seed = 1; seed <= 20; ++seed) {
        Random::Seed(static_cast<int>(seed));
        MenuButtonEffect shake;
        StartShake(shake, 1.0f);
        EXPECT_GE(shake.GetNoiseOffset(), 0.0f) << seed;
        EXPECT_LE(shake.GetNoiseOffset(), 1.0f) << seed;
    }
}

// Started again while still shaking it keeps its place in the noise; once it has ended and
// run back to its start it takes a new one.
TEST(MenuButtonEffectTest, AShakeStartedWhileRunningKeepsItsNoiseOffset) {
    Random::Seed(3);
    MenuButtonEffect shake;
    shake.Reset();
    shake.Start();
    const float first = shake.GetNoiseOffset();
    shake.Update(0.05f);
    shake.Start();
    EXPECT_EQ(shake.GetNoiseOffset(), first);
    shake.End();
    shake.Update(0.05f);
    EXPECT_TRUE(shake.IsFinished());
    EXPECT_EQ(shake.GetTimer(), 0.0f);
    EXPECT_EQ(shake.GetValue(), Vector2::ZERO);
    shake.Start();
    EXPECT_NE(shake.GetNoiseOffset(), first);
}

// Ending a shake that has run its course ends it at once; ending one under way runs it back
// down its envelope.
TEST(MenuButtonEffectTest, EndingAFinishedShakeEndsItAtOnce) {
    MenuButtonEffect shake;
    StartShake(shake, 1.0f);
    shake.Update(2.0f);
    ASSERT_TRUE(shake.IsFinished());
    shake.End();
    EXPECT_FALSE(shake.IsFinished());
    shake.Update(0.01f);
    EXPECT_TRUE(shake.IsFinished());
    EXPECT_EQ(shake.GetValue(), Vector2::ZERO);

    shake.Start();
    shake.Update(0.6f);
    shake.End();
    shake.Update(0.2f);
    EXPECT_NEAR(shake.GetTimer(), 0.4f, 1e-5f);
    EXPECT_FALSE(shake.IsFinished());
    shake.Update(0.5f);
    EXPECT_EQ(shake.GetTimer(), 0.0f);
    EXPECT_TRUE(shake.IsFinished());
}

// The shake moves the drawing but not the hit area, and a copy takes the noise offset but
// starts its clock at 0.
TEST(MenuButtonEffectTest, TheShakeMovesOnlyTheDrawingAndACopyRestartsItsClock) {
    MenuButtonEffect shake;
    StartShake(shake, 1.0f);
    shake.Update(0.3f);
    MenuTraversalState update(0.1f, true);
    shake.Push(&update);
    EXPECT_EQ(update.menuRectStack.GetSize(), 0u);
    shake.Pop(&update);
    EXPECT_EQ(update.menuRectStack.GetSize(), 0u);
    MenuTraversalState render(0.0f, false);
    shake.Push(&render);
    ASSERT_EQ(render.menuRectStack.GetSize(), 1u);
    ExpectPoint(render.menuRectStack.Transform(Vector2::ZERO), shake.GetValue(), "origin");
    shake.Pop(&render);
    EXPECT_EQ(render.menuRectStack.GetSize(), 0u);

    const std::unique_ptr<MenuButtonEffect> copy(static_cast<MenuButtonEffect*>(shake.Clone()));
    EXPECT_EQ(copy->GetNoiseOffset(), shake.GetNoiseOffset());
    EXPECT_EQ(copy->GetValue(), shake.GetValue());
    EXPECT_EQ(copy->GetTimer(), 0.0f);
}

// A shake with no time is over on its first update and shows nothing.
TEST(MenuButtonEffectTest, AShakeWithNoTimeEndsAtOnce) {
    MenuButtonEffect shake;
    StartShake(shake, 0.0f);
    shake.Update(0.01f);
    EXPECT_TRUE(shake.IsFinished());
    EXPECT_EQ(shake.GetValue(), Vector2::ZERO);
}

class GameMenuEffectLoadTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        menutest::MenuTest::SetUp();
        GameMenuEffectClasses::Register();
        CurveHelper::SetIdentity();
    }
    CurveHelper helper;
};

TEST_F(GameMenuEffectLoadTest, EveryGameEffectIsMadeByNameInBothFactories) {
    GameMenuEffectClasses::Register();
    for (const char* className : GameMenuEffectClasses::NAMES) {
        const std::unique_ptr<MenuEffect> effect(GenericFactory<MenuEffect>::Instance()->Create(className, false));
        ASSERT_NE(effect, nullptr) << className;
        EXPECT_STREQ(RunTimeClassName::Of(*effect).c_str(), className);
        EXPECT_TRUE(GenericFactory<Object>::Instance()->IsOfType(className, effect.get())) << className;
        const std::unique_ptr<Object> object(GenericFactory<Object>::Instance()->Create(className, false));
        EXPECT_NE(dynamic_cast<MenuEffect*>(object.get()), nullptr) << className;
    }
}

// A menu file's game effects with their keys, and an item whose fade effect is its own copy
// with the delays of its fade parameters.
TEST_F(GameMenuEffectLoadTest, AMenuFileGivesTheEffectsTheirKeysAndEachItemItsDelays) {
    std::string document = R"(<root>
<Menu name="GameFx">
  <MenuSkiMoveEffect name="Slide" dynamic="true" StartOffset="1,2" TargetOffset="300,40" RotationMax="0.5" MoveTime="2"/>
  <MenuBlobEffect name="Pop" dynamic="true" StartOffset="0.25" TargetOffset="1.5" MoveTime="0.5"/>
  <MenuTextEffect name="Title" dynamic="true" StartOffset="0" TargetOffset="2" MoveTime="nan"/>
  <MenuButtonEffect name="Shake" dynamic="true" ShakeMax="4,2" MoveTime="0.2" ShakeSpeed="3"/>
  <MenuItem name="First" dynamic="true" OnFadeEffect="Slide" FadeEffectParams="0.2;0"/>
  <MenuItem name="Second" dynamic="true" OnFadeEffect="Slide" FadeEffectParams="0.4"/>
</Menu>
</root>
)";
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(document.data()), static_cast<int>(document.size()), nullptr);
    Menu* const menu = MenuLoader().LoadMenu("GameFx", &file);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetAllEffects().size(), 4u);
    bool start = false;
    auto* const slide = dynamic_cast<MenuSkiMoveEffect*>(menu->GetEffect("Slide", start));
    auto* const pop = dynamic_cast<MenuBlobEffect*>(menu->GetEffect("Pop", start));
    auto* const title = dynamic_cast<MenuTextEffect*>(menu->GetEffect("Title", start));
    auto* const shake = dynamic_cast<MenuButtonEffect*>(menu->GetEffect("Shake", start));
    ASSERT_NE(slide, nullptr);
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(shake, nullptr);

    // Run each forward to its end (u = 0, the curves' rest) and back out (u = 1).
    slide->Reset();
    slide->End();
    slide->Update(2.0f);
    ExpectPoint(slide->GetValue(), Vector2(300.0f, 40.0f), "slide out");
    EXPECT_NEAR(slide->GetRotation(), 0.5f, 1e-5f);
    pop->Reset();
    pop->Start();
    pop->Update(0.25f);
    EXPECT_NEAR(pop->GetValue(), 0.25f + 1.25f * -0.5f, 1e-4f);
    // A move time that is not a number falls back to the default second.
    title->Reset();
    title->Start();
    title->Update(0.5f);
    EXPECT_NEAR(title->GetValue(), -1.0f, 1e-4f);
    shake->Reset();
    shake->Start();
    shake->Update(0.2f);
    EXPECT_TRUE(shake->IsFinished());

    for (const auto& [name, startDelay, endDelay] :
         {std::tuple{"First", 0.2f, 0.0f}, std::tuple{"Second", 0.4f, 0.4f}}) {
        MenuItem* const item = menu->GetItem(name);
        ASSERT_NE(item, nullptr) << name;
        auto* const copy = dynamic_cast<MenuSkiMoveEffect*>(item->GetFadeEffect());
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_NE(copy, slide);
        EXPECT_FLOAT_EQ(copy->GetStartDelay(), startDelay) << name;
        EXPECT_FLOAT_EQ(copy->GetEndDelay(), endDelay) << name;
        // The copy waits at rest, invisible, until the menu fades it in.
        EXPECT_TRUE(copy->IsFinished()) << name;
        EXPECT_EQ(copy->GetAlpha(), 0.0f) << name;
        ExpectPoint(copy->GetValue(), Vector2(1.0f, 2.0f), name);
    }
}

}  // namespace
