/*
 * Tests the menu effects that animate a colour, an offset, an angle or a scale between a start and
 * a target, and the group that runs several effects as one. Play drives an effect through a script
 * of Start, End, Reset and Update calls and checks one value and the finished flag after each
 * call, so the numbers in each script trace the effect's speed, clamping and reversal. Further
 * tests check how effects push onto a traversal state and how groups order, clone and name their
 * children. Others cover how effects read their keys from XML, damaged values included, how both
 * factories make them, and how a menu file hands them to a menu and its items.
 */
#include "Library/Base/GenericFactory.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuColorPulseEffect.h"
#include "Library/Menu/MenuEffectClasses.h"
#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectGroup.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Menu/MenuFadeEffect.h"
#include "Library/Menu/MenuKeyboardScaleEffect.h"
#include "Library/Menu/MenuLoader.h"
#include "Library/Menu/MenuMoveEffect.h"
#include "Library/Menu/MenuRotationEffect.h"
#include "Library/Menu/MenuScaleEffect.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Menu/MenuWobbleEffect.h"
#include "Library/Serialization/RunTimeClassName.h"
#include "Library/Serialization/XmlSerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Support/FreshCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One call on an effect and what it shows afterwards.
enum class Call { START, END, RESET, UPDATE };

// One scripted call: deltaTime is used only by UPDATE, and value and finished are what the effect
// must show afterwards.
struct Step {
    Call call;
    float deltaTime;
    float value;
    bool finished;
};

// Plays the steps on the effect and checks the value (read by valueOf) and the finished flag
// after each one.
void Play(MenuEffect* effect, const std::vector<Step>& steps, const std::function<float()>& valueOf) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        switch (step.call) {
            case Call::START:
                effect->Start();
                break;
            case Call::END:
                effect->End();
                break;
            case Call::RESET:
                effect->Reset();
                break;
            case Call::UPDATE:
                effect->Update(step.deltaTime);
                break;
        }
        EXPECT_NEAR(valueOf(), step.value, 1e-5f) << "step " << i;
        EXPECT_EQ(effect->IsFinished(), step.finished) << "step " << i;
    }
}

// Both colours share blue 0.5, so a fade or pulse between them leaves blue at 0.5; red and alpha
// fall from 1 to 0 while green rises from 0 to 1.
constexpr Color OPAQUE_RED{1.0f, 0.0f, 0.5f, 1.0f};
constexpr Color CLEAR_GREEN{0.0f, 1.0f, 0.5f, 0.0f};

TEST(MenuFadeEffectTest, RunsEveryChannelToItsEndAndBackAtTheSameSpeed) {
    MenuFadeEffect fade;
    fade.SetColors(OPAQUE_RED, CLEAR_GREEN);
    // Green runs from 0 to 1 in 2 s, 0.5 a second. After Reset it rests at 0, and an update before
    // Start does not move it. Then 0.5 s gives 0.25, 1.5 s gives 0.75, and 2.5 s stops at 1 and
    // finishes. End runs it back at the same speed: 1.5 s gives 0.25, 0.25 s more gives 0.125, and
    // it finishes at 0.
    fade.SetTime(2.0f);
    // Green rises while red falls; both arrive together.
    Play(&fade,
         {
             {Call::RESET, 0.0f, 0.0f, true},
             {Call::UPDATE, 0.5f, 0.0f, true},
             {Call::START, 0.0f, 0.0f, false},
             {Call::UPDATE, 0.5f, 0.25f, false},
             {Call::UPDATE, 1.0f, 0.75f, false},
             {Call::UPDATE, 1.0f, 1.0f, true},
             {Call::UPDATE, 1.0f, 1.0f, true},
             {Call::END, 0.0f, 1.0f, false},
             {Call::UPDATE, 1.5f, 0.25f, false},
             {Call::UPDATE, 0.25f, 0.125f, false},
             {Call::UPDATE, 0.5f, 0.0f, true},
         },
         [&] { return fade.GetValue().green; });
    // Back at the start, every channel shows OPAQUE_RED again.
    EXPECT_EQ(fade.GetValue().red, 1.0f);
    EXPECT_EQ(fade.GetValue().blue, 0.5f);
    EXPECT_EQ(fade.GetValue().alpha, 1.0f);
}

TEST(MenuFadeEffectTest, EndsAtOnceWithNothingToFadeOrNoTime) {
    struct Case {
        const char* name;
        Color start;
        Color target;
        float time;
    };
    // In either case there is nothing to run, so the effect must finish after one tiny update in
    // both directions, showing the target when started and the start when ended.
    const Case cases[] = {
        {"equal colours", OPAQUE_RED, OPAQUE_RED, 1.0f},
        {"no time", OPAQUE_RED, CLEAR_GREEN, 0.0f},
    };
    for (const Case& c : cases) {
        for (const bool forward : {true, false}) {
            MenuFadeEffect fade;
            fade.SetColors(c.start, c.target);
            fade.SetTime(c.time);
            fade.Reset();
            forward ? fade.Start() : fade.End();
            fade.Update(0.001f);
            EXPECT_TRUE(fade.IsFinished()) << c.name << " forward " << forward;
            const Color& end = forward ? c.target : c.start;
            EXPECT_EQ(fade.GetValue().green, end.green) << c.name;
            EXPECT_EQ(fade.GetValue().alpha, end.alpha) << c.name;
        }
    }
}

TEST(MenuColorPulseEffectTest, PulsesUntilEndedAndStopsNearTheStartColour) {
    // After Start, the clock reads 0.5, 1, 1.5, 2 and 3 s, so green is 0.5, 1, 0.5, 0 and 1. After
    // End the wave goes on: 0.5 at 3.5 s, (1 − cos 3.7π) / 2 ≈ 0.206 at 3.7 s, and about 0.095 at
    // 3.8 s, which is within a tenth of the start.
    MenuColorPulseEffect pulse;
    pulse.SetColors(OPAQUE_RED, CLEAR_GREEN);
    pulse.SetSpeed(Math::PI);
    // Green follows (1 − cos(π t)) / 2 with t the time since Start.
    Play(&pulse,
         {
             {Call::RESET, 0.0f, 0.0f, true},
             {Call::START, 0.0f, 0.0f, false},
             {Call::UPDATE, 0.5f, 0.5f, false},
             {Call::UPDATE, 0.5f, 1.0f, false},
             {Call::UPDATE, 0.5f, 0.5f, false},
             {Call::UPDATE, 0.5f, 0.0f, false},
             {Call::UPDATE, 1.0f, 1.0f, false},
             {Call::END, 0.0f, 1.0f, false},
             // Still far from the start colour: it keeps pulsing.
             {Call::UPDATE, 0.5f, 0.5f, false},
             {Call::UPDATE, 0.2f, 0.2061074f, false},
             // Within a tenth of the start colour: there it stops.
             {Call::UPDATE, 0.1f, 0.0f, true},
             {Call::UPDATE, 0.5f, 0.0f, true},
         },
         [&] { return pulse.GetValue().green; });
}

TEST(MenuColorPulseEffectTest, NeverFinishesWhileRunningForward) {
    MenuColorPulseEffect pulse;
    pulse.SetColors(OPAQUE_RED, CLEAR_GREEN);
    pulse.SetSpeed(4.0f);
    pulse.Reset();
    pulse.Start();
    // 1000 frames at 1/60 s make about 16.7 s, many waves at speed 4, and running forward the
    // pulse never reports finished.
    for (int frame = 0; frame < 1000; ++frame) {
        pulse.Update(1.0f / 60.0f);
        ASSERT_FALSE(pulse.IsFinished()) << frame;
    }
    // Ended near the start of its wave, it stops in the next frame, on the start colour.
    pulse.Start();
    pulse.Update(0.01f);
    pulse.End();
    pulse.Update(0.01f);
    EXPECT_TRUE(pulse.IsFinished());
    EXPECT_EQ(pulse.GetValue().red, OPAQUE_RED.red);
    EXPECT_EQ(pulse.GetValue().alpha, OPAQUE_RED.alpha);
}

TEST(MenuMoveEffectTest, MovesBothAxesAndFinishesWhenXArrives) {
    MenuMoveEffect move;
    // x goes from 0 to 100 in 2 s, 50 a second: 0.5 s gives 25, 1.5 s gives 75, and 2.5 s stops at
    // 100. Going back, 1 s gives 50, and 1.5 s more stops at 0.
    move.SetOffsets(Vector2(0.0f, 10.0f), Vector2(100.0f, -30.0f), 2.0f);
    std::vector<Step> steps = {
        {Call::RESET, 0.0f, 0.0f, true},
        {Call::START, 0.0f, 0.0f, false},
        {Call::UPDATE, 0.5f, 25.0f, false},
        {Call::UPDATE, 1.0f, 75.0f, false},
        {Call::UPDATE, 1.0f, 100.0f, true},
        {Call::END, 0.0f, 100.0f, false},
        {Call::UPDATE, 1.0f, 50.0f, false},
        {Call::UPDATE, 1.5f, 0.0f, true},
    };
    Play(&move, steps, [&] { return move.GetValue().x; });
    // y runs beside x, from 10 to −30 at 20 a second, and stands at the end x reached.
    const float ys[] = {10.0f, 10.0f, 0.0f, -20.0f, -30.0f, -30.0f, -10.0f, 10.0f};
    // The same script is played again with y's values; its RESET step puts the effect back at its
    // start first.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].value = ys[i];
    }
    Play(&move, steps, [&] { return move.GetValue().y; });
}

TEST(MenuMoveEffectTest, AMoveAlongYAloneEndsOnItsFirstUpdateAtTheTarget) {
    MenuMoveEffect move;
    // x stays at 5, so it has already arrived: the first update finishes the move and sets y to
    // its target of 200 at once, though 1 s was given.
    move.SetOffsets(Vector2(5.0f, 0.0f), Vector2(5.0f, 200.0f), 1.0f);
    move.Reset();
    move.Start();
    move.Update(0.1f);
    EXPECT_TRUE(move.IsFinished());
    EXPECT_EQ(move.GetValue(), Vector2(5.0f, 200.0f));
}

TEST(MenuRotationEffectTest, TurnsFromItsStartAngleToItsTarget) {
    MenuRotationEffect rotation;
    // From 1 to −1 in 0.5 s, 4 a second: 0.125 s gives 0.5, 0.375 s gives −0.5, and 0.625 s stops
    // at −1. Going back, 0.25 s gives 0, and 0.5 s more stops at 1.
    rotation.SetAngles(1.0f, -1.0f, 0.5f);
    Play(&rotation,
         {
             {Call::RESET, 0.0f, 1.0f, true},
             {Call::START, 0.0f, 1.0f, false},
             {Call::UPDATE, 0.125f, 0.5f, false},
             {Call::UPDATE, 0.25f, -0.5f, false},
             {Call::UPDATE, 0.25f, -1.0f, true},
             {Call::END, 0.0f, -1.0f, false},
             {Call::UPDATE, 0.25f, 0.0f, false},
             {Call::UPDATE, 0.5f, 1.0f, true},
         },
         [&] { return rotation.GetValue(); });
}

TEST(MenuScaleEffectTest, ScalesOnItsClockBetweenStartAndTarget) {
    MenuScaleEffect scale;
    // From 1 to 2 in 1 s: 0.25 s gives 1.25, 0.75 s gives 1.75, and 1.25 s stops at 2. Going back,
    // 0.5 s gives 1.5. Started there, 0.25 s gives 1.75, and once ended, 1 s stops at 1 with 0.25
    // s to spare.
    scale.SetScales(1.0f, 2.0f, 1.0f);
    Play(&scale,
         {
             {Call::RESET, 0.0f, 1.0f, true},
             {Call::START, 0.0f, 1.0f, false},
             {Call::UPDATE, 0.25f, 1.25f, false},
             {Call::UPDATE, 0.5f, 1.75f, false},
             {Call::UPDATE, 0.5f, 2.0f, true},
             {Call::END, 0.0f, 2.0f, false},
             {Call::UPDATE, 0.5f, 1.5f, false},
             // Started again on the way back: it turns where it is.
             {Call::START, 0.0f, 1.5f, false},
             {Call::UPDATE, 0.25f, 1.75f, false},
             {Call::END, 0.0f, 1.75f, false},
             {Call::UPDATE, 1.0f, 1.0f, true},
         },
         [&] { return scale.GetValue(); });
}

TEST(MenuKeyboardScaleEffectTest, AReleasedKeyShrinksPastItsRestSizeAndSpringsBack) {
    MenuKeyboardScaleEffect key;
    // Forward, the key grows from 1 to 1.2 in 1 s, 0.2 a second. Backward, the middle scale 0.9
    // takes the first 0.9 s of that second, falling a third a second, and the last 0.1 s brings it
    // up to the rest size of 1.
    key.SetScales(1.0f, 1.2f, 1.0f);
    key.SetMiddle(0.9f, 0.1f);
    Play(&key,
         {
             {Call::RESET, 0.0f, 1.0f, true},
             {Call::START, 0.0f, 1.0f, false},
             {Call::UPDATE, 0.5f, 1.1f, false},
             {Call::UPDATE, 0.6f, 1.2f, true},
             {Call::END, 0.0f, 1.2f, false},
             // 1.2 down to 0.9 over the first 0.9 s ...
             {Call::UPDATE, 0.45f, 1.05f, false},
             {Call::UPDATE, 0.45f, 0.9f, false},
             // ... then back up to 1.0 in the last 0.1 s.
             {Call::UPDATE, 0.05f, 0.95f, false},
             {Call::UPDATE, 0.1f, 1.0f, true},
         },
         [&] { return key.GetValue(); });
}

TEST(MenuWobbleEffectTest, SwingsOutAndBackOnceWhateverEndSays) {
    MenuWobbleEffect wobble;
    // Out from 1 to 2 at 2 a second, so 0.25 s gives 1.5. End does not turn it: 0.1 s more gives
    // 1.7, and 0.2 s more would pass 2, so it stops on 2 and turns. Back at the same speed, 0.25 s
    // gives 1.5 and another 0.25 s reaches 1, yet only the update after that reports finished.
    wobble.SetScales(1.0f, 2.0f, 1.0f);
    Play(&wobble,
         {
             {Call::RESET, 0.0f, 1.0f, true},
             {Call::START, 0.0f, 1.0f, false},
             {Call::UPDATE, 0.25f, 1.5f, false},
             // Ended on the way out: it swings on.
             {Call::END, 0.0f, 1.5f, false},
             {Call::UPDATE, 0.1f, 1.7f, false},
             {Call::UPDATE, 0.2f, 2.0f, false},
             {Call::UPDATE, 0.25f, 1.5f, false},
             {Call::END, 0.0f, 1.5f, false},
             {Call::UPDATE, 0.25f, 1.0f, false},
             {Call::UPDATE, 0.01f, 1.0f, true},
         },
         [&] { return wobble.GetValue(); });
}

TEST(MenuScalingEffectTest, ARunOfNoLengthNeverDividesByZero) {
    MenuScaleEffect scale;
    // Each run has no length: the scale and the wobble have a time of 0, and the keyboard scale's
    // middle time of 0.2 takes all of its 0.2 s time. Updates of 0 s and 0.2 s, with End between
    // them, must keep every value finite.
    scale.SetScales(1.0f, 3.0f, 0.0f);
    MenuKeyboardScaleEffect key;
    key.SetScales(1.0f, 3.0f, 0.2f);
    key.SetMiddle(0.5f, 0.2f);
    MenuWobbleEffect wobble;
    wobble.SetScales(1.0f, 3.0f, 0.0f);
    MenuScalingEffect* const effects[] = {&scale, &key, &wobble};
    for (MenuScalingEffect* effect : effects) {
        effect->Reset();
        effect->Start();
        for (int frame = 0; frame < 4; ++frame) {
            effect->Update(0.0f);
            EXPECT_TRUE(std::isfinite(effect->GetValue())) << frame;
            effect->Update(0.2f);
            EXPECT_TRUE(std::isfinite(effect->GetValue())) << frame;
            effect->End();
        }
    }
}

// The item the effects act on: its aligned rectangle is pushed with it, as an item's pass
// does.
constexpr MenuRect ITEM_RECT{FRect(10.0f, 20.0f, 100.0f, 50.0f), 0.0f};
// The centre of ITEM_RECT: (10 + 100 / 2, 20 + 50 / 2).
const Vector2 ITEM_CENTRE(60.0f, 45.0f);

// Maps a point through the rectangle transforms that the state holds.
Vector2 Through(const MenuTraversalState& state, const Vector2& point) {
    return state.menuRectStack.Transform(point);
}

void ExpectPoint(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(MenuEffectPassTest, ColourEffectsTintRenderPassesOnly) {
    // With equal colours, each effect holds one colour after Reset: the fade holds CLEAR_GREEN and
    // the pulse holds OPAQUE_RED.
    MenuFadeEffect fade;
    fade.SetColors(CLEAR_GREEN, CLEAR_GREEN);
    fade.Reset();
    MenuColorPulseEffect pulse;
    pulse.SetColors(OPAQUE_RED, OPAQUE_RED);
    pulse.Reset();
    const MenuEffect* const effects[] = {&fade, &pulse};
    for (const MenuEffect* effect : effects) {
        for (const bool isUpdate : {true, false}) {
            MenuTraversalState state(isUpdate ? 0.1f : 0.0f, isUpdate);
            state.PushItem(nullptr, ITEM_RECT);
            effect->Push(&state);
            // A colour effect adds one tint in a render pass, none in an update pass, and never a
            // rectangle transform; Pop removes what Push added.
            EXPECT_EQ(state.colorTint.size(), isUpdate ? 0u : 1u);
            EXPECT_EQ(state.menuRectStack.GetSize(), 0u);
            effect->Pop(&state);
            EXPECT_TRUE(state.colorTint.empty());
        }
    }
    MenuTraversalState render(0.0f, false);
    fade.Push(&render);
    pulse.Push(&render);
    // The pulse's red on the fade's green: nothing of either colour is left, and no alpha.
    const Color tinted = render.Tint(Color::WHITE);
    // The tints multiply: red 0 × 1 = 0, green 1 × 0 = 0, blue 0.5 × 0.5 = 0.25 and alpha 0 × 1 =
    // 0.
    EXPECT_EQ(tinted.red, 0.0f);
    EXPECT_EQ(tinted.green, 0.0f);
    EXPECT_EQ(tinted.blue, 0.25f);
    EXPECT_EQ(tinted.alpha, 0.0f);
}

TEST(MenuEffectPassTest, TransformEffectsActInEveryPassAboutTheItemCentre) {
    MenuMoveEffect move;
    move.SetOffsets(Vector2(30.0f, -5.0f), Vector2(0.0f, 0.0f), 1.0f);
    MenuRotationEffect rotation;
    rotation.SetAngles(Math::HALF_PI, 0.0f, 1.0f);
    MenuScaleEffect scale;
    scale.SetScales(2.0f, 1.0f, 1.0f);
    MenuWobbleEffect wobble;
    wobble.SetScales(0.5f, 1.0f, 1.0f);
    struct Case {
        const char* name;
        MenuEffect* effect;
        // Where the point 10 to the right of the item's centre goes.
        Vector2 rightOfCentre;
        // Where the centre goes.
        Vector2 centre;
    };
    // Each effect rests at its start after Reset. The move shifts by (30, −5), taking the centre
    // to (90, 40). The quarter turn takes the point 10 to the right of the centre to 10 below it,
    // at (60, 55). Scaling by 2 doubles that point's distance, giving (80, 45), and by 0.5 halves
    // it, giving (65, 45). Turning and scaling both leave the centre in place.
    const Case cases[] = {
        {"move", &move, Vector2(100.0f, 40.0f), Vector2(90.0f, 40.0f)},
        {"rotation", &rotation, Vector2(60.0f, 55.0f), ITEM_CENTRE},
        {"scale", &scale, Vector2(80.0f, 45.0f), ITEM_CENTRE},
        {"wobble", &wobble, Vector2(65.0f, 45.0f), ITEM_CENTRE},
    };
    for (const Case& c : cases) {
        c.effect->Reset();
        for (const bool isUpdate : {true, false}) {
            MenuTraversalState state(isUpdate ? 0.1f : 0.0f, isUpdate);
            state.PushItem(nullptr, ITEM_RECT);
            c.effect->Push(&state);
            // A transform effect pushes one entry in either pass and adds no tint.
            EXPECT_EQ(state.menuRectStack.GetSize(), 1u) << c.name;
            EXPECT_TRUE(state.colorTint.empty()) << c.name;
            ExpectPoint(Through(state, ITEM_CENTRE + Vector2(10.0f, 0.0f)), c.rightOfCentre, c.name);
            ExpectPoint(Through(state, ITEM_CENTRE), c.centre, c.name);
            c.effect->Pop(&state);
            EXPECT_EQ(state.menuRectStack.GetSize(), 0u) << c.name;
        }
    }
}

// Records its calls, so that the order in which a group passes them on shows.
class RecordingEffect : public MenuEffect {
public:
    RecordingEffect(std::string name_, std::vector<std::string>* log_, bool finishes_ = true)
        : name(std::move(name_)), log(log_), finishes(finishes_) {}

    void Start() override { Record("start"); }
    void End() override { Record("end"); }
    void Reset() override { Record("reset"); }
    void Update(float) override { Record("update"); }
    // IsFinished returns the answer fixed at construction.
    bool IsFinished() const override { return finishes; }
    void Push(MenuTraversalState*) const override { Record("push"); }
    void Pop(MenuTraversalState*) const override { Record("pop"); }
    // A clone shares the log, so calls made on copies land in the same list.
    MenuEffect* Clone() const override { return new RecordingEffect(name, log, finishes); }

private:
    void Record(const char* call) const { log->push_back(std::string(call) + " " + name); }

    std::string name;
    std::vector<std::string>* log;
    bool finishes;
};

TEST(MenuEffectGroupTest, PassesEveryCallToItsChildrenAndUndoesThemInReverse) {
    std::vector<std::string> log;
    MenuEffectGroup group;
    group.AddEffect(new RecordingEffect("a", &log));
    group.AddEffect(new RecordingEffect("b", &log));
    MenuTraversalState state(0.0f, false);
    group.Reset();
    group.Start();
    group.Update(0.1f);
    group.End();
    group.Push(&state);
    group.Pop(&state);
    // Every call reaches the children in the order they were added, a then b, except Pop, which
    // runs in reverse, b then a, undoing the pushes.
    const std::vector<std::string> expected = {"reset a", "reset b",  "start a", "start b", "update a",
                                               "update b", "end a",   "end b",   "push a",  "push b",
                                               "pop b",    "pop a"};
    EXPECT_EQ(log, expected);
}

TEST(MenuEffectGroupTest, IsFinishedWhenAllItsChildrenAre) {
    std::vector<std::string> log;
    MenuEffectGroup empty;
    // A group with no children counts as finished.
    EXPECT_TRUE(empty.IsFinished());

    MenuEffectGroup group;
    auto* quick = new MenuFadeEffect();
    quick->SetColors(OPAQUE_RED, CLEAR_GREEN);
    // The fade takes 0.5 s and the scale 1 s, so after 0.75 s only the fade is done, and after
    // 1.25 s both are.
    quick->SetTime(0.5f);
    auto* slow = new MenuScaleEffect();
    slow->SetScales(1.0f, 2.0f, 1.0f);
    group.AddEffect(quick);
    group.AddEffect(slow);
    group.Reset();
    // Reset puts both at rest, which counts as finished.
    EXPECT_TRUE(group.IsFinished());
    group.Start();
    group.Update(0.75f);
    EXPECT_TRUE(quick->IsFinished());
    EXPECT_FALSE(group.IsFinished());
    group.Update(0.5f);
    EXPECT_TRUE(group.IsFinished());

    // A child that never finishes keeps the group unfinished.
    group.AddEffect(new RecordingEffect("never", &log, false));
    EXPECT_FALSE(group.IsFinished());
}

TEST(MenuEffectGroupTest, ACloneIsEmptyAndCopiedChildrenGetNamesOfTheirOwn) {
    MenuEffectGroup group;
    group.SetName("Main|Pop");
    auto* fade = new MenuFadeEffect();
    fade->SetColors(OPAQUE_RED, CLEAR_GREEN);
    fade->SetName("Main|Pop|Fade");
    group.AddEffect(fade);
    group.AddEffect(new MenuScaleEffect());
    group.AddEffect(new MenuFadeEffect());

    // Clone gives a group with no children and no name; CopyChildren fills it.
    const std::unique_ptr<MenuEffectGroup> copy(static_cast<MenuEffectGroup*>(group.Clone()));
    EXPECT_EQ(copy->GetEffectCount(), 0u);
    EXPECT_EQ(copy->GetName(), nullptr);
    copy->SetName("Main|Button|Pop");
    copy->CopyChildren(&group);
    // Each copied child is named after the copy: its name, a bar, its class and a number that
    // counts over all children from 0 to 2, whatever name the original child had.
    const char* const names[] = {"Main|Button|Pop|MenuFadeEffect0", "Main|Button|Pop|MenuScaleEffect1",
                                 "Main|Button|Pop|MenuFadeEffect2"};
    ASSERT_EQ(copy->GetEffectCount(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_STREQ(copy->GetEffect(i)->GetName(), names[i]) << i;
        EXPECT_NE(copy->GetEffect(i), group.GetEffect(i)) << i;
    }
    // The copy runs the original's fade on its own.
    copy->Reset();
    copy->Start();
    copy->Update(0.5f);
    // The copy's fade reached green 0.5 after 0.5 s, while the original's fade shows 1.0, apart
    // from the copy's run.
    EXPECT_EQ(static_cast<MenuFadeEffect*>(copy->GetEffect(0))->GetValue().green, 0.5f);
    EXPECT_EQ(fade->GetValue().green, 1.0f);
}

// The program keeps the menu manager in the persistent cast "Menu"; names its members hold are
// taken.
TEST(MenuEffectGroupTest, ACopySkipsNamesTheMenuCastHoldsAlready) {
    // A name held in the menu cast takes its number even under another prefix:
    // "Old|MenuFadeEffect0" takes 0, so the copy's fade gets 1 and the scale, counting on, gets 2.
    Cast* const menuCast = CreateFreshCast("Menu", "", Cast::GROUP_PERSISTENT);
    ASSERT_NE(menuCast, nullptr);
    Object holder;
    menuCast->AddMember(&holder, "Old|MenuFadeEffect0", false, false);

    MenuEffectGroup group;
    group.AddEffect(new MenuFadeEffect());
    group.AddEffect(new MenuScaleEffect());
    MenuEffectGroup copy;
    copy.SetName("Pop");
    copy.CopyChildren(&group);
    EXPECT_STREQ(copy.GetEffect(0)->GetName(), "Pop|MenuFadeEffect1");
    EXPECT_STREQ(copy.GetEffect(1)->GetName(), "Pop|MenuScaleEffect2");
    // The cast is removed so the held name does not change the numbers of other tests.
    DestroyEveryCastNamed("Menu");
}

TEST(MenuEffectCloneTest, ACloneTakesSettingsAndStateButNotTheNameNorTheClock) {
    MenuFadeEffect fade;
    fade.SetName("Main|Fade");
    fade.SetColors(OPAQUE_RED, CLEAR_GREEN);
    fade.Reset();
    fade.Start();
    fade.Update(0.25f);
    // The fade's copy carries its progress: green 0.25 after 0.25 s, and 0.75 s more finishes it.
    const std::unique_ptr<MenuFadeEffect> fadeCopy(static_cast<MenuFadeEffect*>(fade.Clone()));
    EXPECT_EQ(fadeCopy->GetName(), nullptr);
    EXPECT_EQ(fadeCopy->GetValue().green, 0.25f);
    EXPECT_FALSE(fadeCopy->IsFinished());
    fadeCopy->Update(0.75f);
    EXPECT_TRUE(fadeCopy->IsFinished());

    // A scale's copy keeps the value but starts its clock at 0: it runs its whole time again.
    MenuScaleEffect scale;
    scale.SetScales(1.0f, 2.0f, 1.0f);
    scale.Reset();
    scale.Start();
    scale.Update(0.5f);
    const std::unique_ptr<MenuScaleEffect> scaleCopy(static_cast<MenuScaleEffect*>(scale.Clone()));
    // The value stays 1.5, but the clock is at 0, so the next 0.25 s gives 1 + 0.25 = 1.25 from
    // the start scale.
    EXPECT_EQ(scaleCopy->GetValue(), 1.5f);
    EXPECT_EQ(scaleCopy->GetTime(), 0.0f);
    scaleCopy->Update(0.25f);
    EXPECT_EQ(scaleCopy->GetValue(), 1.25f);

    // A pulse's copy starts its wave again.
    MenuColorPulseEffect pulse;
    pulse.SetColors(OPAQUE_RED, CLEAR_GREEN);
    pulse.SetSpeed(Math::PI);
    pulse.Reset();
    pulse.Start();
    pulse.Update(0.5f);
    const std::unique_ptr<MenuColorPulseEffect> pulseCopy(static_cast<MenuColorPulseEffect*>(pulse.Clone()));
    // The copy shows the same green of 0.5, and 0.5 s later it is 0.5 again, the value for t = 0.5
    // of a wave that starts anew.
    EXPECT_NEAR(pulseCopy->GetValue().green, 0.5f, 1e-6f);
    pulseCopy->Update(0.5f);
    EXPECT_NEAR(pulseCopy->GetValue().green, 0.5f, 1e-6f);
}

// Effects read from a menu file's elements.
class MenuEffectFileTest : public ::testing::Test {
protected:
    // The effects belong to owned, which the fixture destroys after this.
    void TearDown() override { cast.Clear(false); }

    template <typename T>
    T* Add(const char* name) {
        auto effect = std::make_unique<T>();
        T* const raw = effect.get();
        cast.AddMember(raw, name, false, false);
        owned.push_back(std::move(effect));
        return raw;
    }

    // What the menu loader does for a dynamic element.
    Object* Create(Cast* target, const char* className, const char* objectName) {
        Object* const object = GenericFactory<Object>::Instance()->Create(className, true);
        // An unknown class name gives null and adds nothing.
        if (object != nullptr) {
            target->AddMember(object, objectName, true, false);
        }
        return object;
    }

    // Wraps the elements in a root, writes them to the test disc and parses them into the cast
    // without a create callback, so only members already in the cast are read.
    void Load(const std::string& elements) {
        disc.Write("effects.xml", "<root>\n" + elements + "</root>\n");
        XmlSerializer::ParseFile("effects.xml", &cast, nullptr);
    }

    FileTestDisc disc;
    Cast cast{"Effects", "", Cast::GROUP_GAMESTATE};
    std::vector<std::unique_ptr<MenuEffect>> owned;
    // The callback the factory test passes to the parser, so dynamic elements are made through
    // Create.
    XmlSerializer::CreateCallback create{
        new XmlSerializer::CreateCallback::MemberDelegate<MenuEffectFileTest>(this, &MenuEffectFileTest::Create)};
};

TEST_F(MenuEffectFileTest, EveryEffectReadsItsKeys) {
    auto* fade = Add<MenuFadeEffect>("Fade");
    auto* pulse = Add<MenuColorPulseEffect>("Pulse");
    auto* move = Add<MenuMoveEffect>("Move");
    auto* rotation = Add<MenuRotationEffect>("Turn");
    auto* scale = Add<MenuScaleEffect>("Scale");
    auto* key = Add<MenuKeyboardScaleEffect>("Key");
    auto* wobble = Add<MenuWobbleEffect>("Wobble");
    Load(R"(<MenuFadeEffect name="Fade" FadeStart="255,0,0,255" FadeTarget="0,255,0,0" FadeTime="4"/>
<MenuColorPulseEffect name="Pulse" FadeStart="0,0,0,255" FadeTarget="0,0,255,255" Speed="3.14159265"/>
<MenuMoveEffect name="Move" StartOffset="10,20" TargetOffset="-10,60" MoveTime="2"/>
<MenuRotationEffect name="Turn" AngleStart="0.5" AngleTarget="1.5" RotationTime="2"/>
<MenuScaleEffect name="Scale" ScaleStart="0.5" ScaleTarget="1.5" ScaleTime="4"/>
<MenuKeyboardScaleEffect name="Key" ScaleStart="1" ScaleTarget="1.2" ScaleTime="1"
                         ScaleMiddle="0.8" ScaleMiddleTime="0.2"/>
<MenuWobbleEffect name="Wobble" ScaleStart="1" ScaleTarget="3" ScaleTime="2"/>
)");
    // A rotation read from a file rests at its start angle until it is started.
    EXPECT_EQ(rotation->GetValue(), 0.5f);
    EXPECT_TRUE(rotation->IsFinished());

    MenuEffect* const effects[] = {fade, pulse, move, rotation, scale, key, wobble};
    for (MenuEffect* effect : effects) {
        effect->Reset();
        effect->Start();
        effect->Update(1.0f);
    }
    // Channels are written from 0 to 255. After 1 s, the fade's red and alpha, falling from 1 to 0
    // in 4 s, show 0.75, and the pulse's blue at speed π is (1 − cos π) / 2 = 1. The move is
    // halfway from (10, 20) to (−10, 60), at (0, 40), and the rotation halfway from 0.5 to 1.5, at
    // 1.0. The scale is a quarter of the way from 0.5 to 1.5, at 0.75, and the wobble is at its
    // target 3 halfway through its 2 s.
    EXPECT_EQ(fade->GetValue().red, 0.75f);
    EXPECT_EQ(fade->GetValue().alpha, 0.75f);
    EXPECT_NEAR(pulse->GetValue().blue, 1.0f, 1e-6f);
    EXPECT_EQ(move->GetValue(), Vector2(0.0f, 40.0f));
    EXPECT_EQ(rotation->GetValue(), 1.0f);
    EXPECT_EQ(scale->GetValue(), 0.75f);
    EXPECT_EQ(wobble->GetValue(), 3.0f);
    // The key is at 1.2 after 1.5 s of its 1 s time. Once ended, it falls to the middle 0.8 in 0.8
    // s, the time less the middle time, then rises to 1.0 in the last 0.2 s, so 0.9 s gives 0.8 +
    // 0.1 = 0.9.
    key->Update(0.5f);
    key->End();
    key->Update(0.9f);
    EXPECT_NEAR(key->GetValue(), 0.9f, 1e-5f);
}

TEST_F(MenuEffectFileTest, ADamagedFileGivesValuesTheEffectsCanRunWith) {
    auto* fade = Add<MenuFadeEffect>("Fade");
    auto* pulse = Add<MenuColorPulseEffect>("Pulse");
    auto* move = Add<MenuMoveEffect>("Move");
    auto* rotation = Add<MenuRotationEffect>("Turn");
    auto* scale = Add<MenuScaleEffect>("Scale");
    auto* key = Add<MenuKeyboardScaleEffect>("Key");
    Load(R"(<MenuFadeEffect name="Fade" FadeStart="300,-20,0,255" FadeTarget="0,0,0,0" FadeTime="-5"/>
<MenuColorPulseEffect name="Pulse" FadeTarget="0,0,0,0" Speed="nan"/>
<MenuMoveEffect name="Move" TargetOffset="1e30,100" MoveTime="1e30"/>
<MenuRotationEffect name="Turn" AngleStart="-1e30" AngleTarget="nan" RotationTime="1e30"/>
<MenuScaleEffect name="Scale" ScaleTime="nan" ScaleTarget="1e30"/>
<MenuKeyboardScaleEffect name="Key" ScaleMiddle="nan" ScaleMiddleTime="-1" ScaleTime="nan"/>
)");
    MenuEffect* const effects[] = {fade, pulse, move, rotation, scale, key};
    for (MenuEffect* effect : effects) {
        effect->Reset();
        effect->Start();
    }
    // Channels stay within 0 … 1; a negative time is no time: the fade is there at once.
    EXPECT_EQ(fade->GetValue().red, 1.0f);
    EXPECT_EQ(fade->GetValue().green, 0.0f);
    fade->Update(0.001f);
    EXPECT_TRUE(fade->IsFinished());
    // What is not a number is the default; what is too large stops at the largest allowed.
    for (MenuEffect* effect : effects) {
        effect->Update(0.5f);
    }
    // With the default speed, the pulse's alpha falls from its start alpha of 1 toward the
    // target's 0 along the cosine ramp.
    EXPECT_NEAR(pulse->GetValue().alpha, 1.0f - MenuEffectRamp::CosineEase(2.0f), 1e-6f);
    // The target of 1e30 and the time of 1e30 are cut to MAX_MAGNITUDE and MAX_TIME, so x moves
    // MAX_MAGNITUDE / MAX_TIME a second and y moves 100 / MAX_TIME a second.
    EXPECT_NEAR(move->GetValue().x, 0.5f * MenuEffectBounds::MAX_MAGNITUDE / MenuEffectBounds::MAX_TIME, 1e-3f);
    EXPECT_NEAR(move->GetValue().y, 0.5f * 100.0f / MenuEffectBounds::MAX_TIME, 1e-5f);
    // The start of −1e30 is cut to −MAX_MAGNITUDE and the time to MAX_TIME, and the nan target
    // takes a default, so the turn covers the whole distance at this speed.
    const float turnSpeed = (MenuEffectBounds::MAX_MAGNITUDE + Math::PI / 4.0f) / MenuEffectBounds::MAX_TIME;
    EXPECT_NEAR(rotation->GetValue(), -MenuEffectBounds::MAX_MAGNITUDE + 0.5f * turnSpeed, 0.02f);
    EXPECT_NEAR(scale->GetValue(), 1.0f + 0.5f * (MenuEffectBounds::MAX_MAGNITUDE - 1.0f), 1.0f);
    EXPECT_EQ(key->GetValue(), 1.5f);
    // Back at the bottom of its clock the key shows the default middle scale, then rests.
    key->End();
    key->Update(0.5f);
    EXPECT_EQ(key->GetValue(), 0.9f);
    key->Update(0.01f);
    EXPECT_EQ(key->GetValue(), 1.0f);
    EXPECT_TRUE(key->IsFinished());
}

TEST_F(MenuEffectFileTest, EveryEffectIsMadeByItsClassNameInBothFactories) {
    // Register is called twice, and the classes must still be made as below.
    MenuEffectClasses::Register();
    MenuEffectClasses::Register();
    std::string document;
    for (const char* className : MenuEffectClasses::NAMES) {
        // The MenuEffect factory makes each class by name, and the Object factory must know the
        // result as that type too; each class adds a dynamic element named after itself to the
        // document.
        const std::unique_ptr<MenuEffect> effect(GenericFactory<MenuEffect>::Instance()->Create(className, false));
        ASSERT_NE(effect, nullptr) << className;
        EXPECT_STREQ(RunTimeClassName::Of(*effect).c_str(), className);
        EXPECT_TRUE(GenericFactory<Object>::Instance()->IsOfType(className, effect.get())) << className;
        document += std::string("<") + className + " name=\"" + className + "\" dynamic=\"true\"/>\n";
    }
    // A menu file's dynamic elements are made through the Object factory.
    disc.Write("effects.xml", "<root>\n" + document + "</root>\n");
    // Parsed with create, so each dynamic element goes through Create and the Object factory, in
    // document order.
    XmlSerializer::ParseFile("effects.xml", &cast, &create);
    ASSERT_EQ(cast.GetMemberCount(), static_cast<u32>(MenuEffectClasses::CLASS_COUNT));
    for (u32 i = 0; i < cast.GetMemberCount(); ++i) {
        Object* const object = cast.GetMember(i)->object;
        EXPECT_STREQ(RunTimeClassName::Of(*object).c_str(), MenuEffectClasses::NAMES[i]);
        // The made effects are taken by owned, which deletes them with the fixture.
        owned.emplace_back(static_cast<MenuEffect*>(object));
    }
}

// A menu file's effects as the menus get them: a group under the menu element with its
// children, and an item whose fade effect is the group's own copy.
class MenuEffectLoadTest : public menutest::MenuTest {};

TEST_F(MenuEffectLoadTest, AMenuFileGivesTheMenuItsEffectsAndEachItemItsOwnFadeCopy) {
    std::string document = R"(<root>
<Menu name="FxMenu">
  <MenuEffectGroup name="Pop" dynamic="true">
    <MenuFadeEffect name="Fade" dynamic="true" FadeStart="255,255,255,0" FadeTarget="255,255,255,255" FadeTime="0.5"/>
    <MenuScaleEffect name="Grow" dynamic="true" ScaleStart="0.5" ScaleTarget="1" ScaleTime="0.5"/>
  </MenuEffectGroup>
  <MenuWobbleEffect name="Nudge" dynamic="true" ScaleTarget="1.2"/>
  <MenuItem name="Button" dynamic="true" OnFadeEffect="Pop"/>
</Menu>
</root>
)";
    MemFile file;
    // MemFile reads the document's own buffer, which stays alive until the end of the test.
    file.OpenMemory(reinterpret_cast<unsigned char*>(document.data()), static_cast<int>(document.size()), nullptr);
    Menu* const menu = MenuLoader().LoadMenu("FxMenu", &file);
    ASSERT_NE(menu, nullptr);
    // The menu holds two effects, Pop and Nudge; the group's children are not counted.
    ASSERT_EQ(menu->GetAllEffects().size(), 2u);
    bool start = false;
    // The "Start " before the name sets start and still finds Pop.
    auto* const group = dynamic_cast<MenuEffectGroup*>(menu->GetEffect("Start Pop", start));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(start);
    ASSERT_EQ(group->GetEffectCount(), 2u);
    EXPECT_NE(dynamic_cast<MenuFadeEffect*>(group->GetEffect(0)), nullptr);
    EXPECT_NE(dynamic_cast<MenuScaleEffect*>(group->GetEffect(1)), nullptr);
    EXPECT_NE(dynamic_cast<MenuWobbleEffect*>(menu->GetEffect("Nudge", start)), nullptr);

    MenuItem* const button = menu->GetItem("Button");
    ASSERT_NE(button, nullptr);
    // OnFadeEffect="Pop" gives the item a copy of the group, whose children are named after the
    // group, as CopyChildren does.
    auto* const copy = dynamic_cast<MenuEffectGroup*>(button->GetFadeEffect());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetEffectCount(), 2u);
    EXPECT_STREQ(copy->GetEffect(0)->GetName(), "Pop|MenuFadeEffect0");
    EXPECT_STREQ(copy->GetEffect(1)->GetName(), "Pop|MenuScaleEffect1");
    // The copy starts at rest, though the menu's group was never shown (so never reset), and
    // fades in with the file's settings apart from the menu's group.
    EXPECT_TRUE(copy->IsFinished());
    EXPECT_EQ(static_cast<MenuFadeEffect*>(copy->GetEffect(0))->GetValue().alpha, 0.0f);
    group->Reset();
    copy->Start();
    copy->Update(0.25f);
    // At half of the 0.5 s, alpha going from 0 to 1 gives 0.5 and the scale going from 0.5 to 1
    // gives 0.75, while the menu's group, only reset, keeps alpha 0.
    EXPECT_EQ(static_cast<MenuFadeEffect*>(copy->GetEffect(0))->GetValue().alpha, 0.5f);
    EXPECT_EQ(static_cast<MenuScaleEffect*>(copy->GetEffect(1))->GetValue(), 0.75f);
    EXPECT_EQ(static_cast<MenuFadeEffect*>(group->GetEffect(0))->GetValue().alpha, 0.0f);
}

}  // namespace
