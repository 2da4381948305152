/*
 * Tests MenuEffect's value stepping, cloning, and the pushing and popping of transforms and tints.
 * It uses a TimedEffect subclass that also translates the rect stack by its value. ProbeEffect
 * wraps two static helpers of its bases as public statics, so the stepping table and the
 * item-centre lookup can be called directly.
 */
#include "Library/Math/Math.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The test effect moved as well as tinted: a translation by its value in every pass, the tint
// in render passes only.
class ProbeEffect : public menutest::TimedEffect {
public:
    // Pushes the translation before the base tint and pops in reverse order, so both stacks unwind
    // as nested pairs; a value of 0.5 moves by 50 units.
    void Push(MenuTraversalState* state) const override {
        state->menuRectStack.Push(MenuRectStack::Translation(Vector2(value * 100.0f, 0.0f)));
        TimedEffect::Push(state);
    }
    void Pop(MenuTraversalState* state) const override {
        TimedEffect::Pop(state);
        state->menuRectStack.Pop();
    }
    // Copies through the copy constructor; the clone test shows that the name does not come along.
    MenuEffect* Clone() const override { return new ProbeEffect(*this); }

    static Vector2 Centre(const MenuTraversalState* state) { return GetItemCentre(state); }
    static bool Step(float* value, float start, float target, float time, float direction, float deltaTime) {
        return Advance(value, start, target, time, direction, deltaTime);
    }
};

// The speed is |target - start| / time, so 100 over 1 s moves 25 in 0.25 s, and 1 to 0 over 2 s
// moves 0.5 per second. Reaching or passing the end in the chosen direction clamps the value and
// returns true (90 + 25 becomes 100). Zero time jumps to the end, and equal ends count as reached.
TEST(MenuEffect, AValueRunsBetweenItsEndsAtTheSpeedItsTimeGives) {
    struct Case {
        const char* what;
        float start, target, time, direction, value, deltaTime;
        float expected;
        bool reached;
    };
    const Case cases[] = {
        {"forward, on the way", 0.0f, 100.0f, 1.0f, 1.0f, 0.0f, 0.25f, 25.0f, false},
        {"forward, arrives", 0.0f, 100.0f, 1.0f, 1.0f, 90.0f, 0.25f, 100.0f, true},
        {"backward, on the way", 0.0f, 100.0f, 1.0f, -1.0f, 100.0f, 0.25f, 75.0f, false},
        {"backward, arrives", 0.0f, 100.0f, 1.0f, -1.0f, 10.0f, 0.25f, 0.0f, true},
        {"falling, forward", 1.0f, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.5f, false},
        {"falling, arrives", 1.0f, 0.0f, 2.0f, 1.0f, 0.25f, 1.0f, 0.0f, true},
        {"falling, backward arrives", 1.0f, 0.0f, 2.0f, -1.0f, 0.75f, 1.0f, 1.0f, true},
        {"no time arrives at once", 0.0f, 100.0f, 0.0f, 1.0f, 0.0f, 0.001f, 100.0f, true},
        {"equal ends, forward", 5.0f, 5.0f, 1.0f, 1.0f, 5.0f, 0.0f, 5.0f, true},
        {"equal ends, backward", 5.0f, 5.0f, 1.0f, -1.0f, 5.0f, 0.0f, 5.0f, true},
    };
    for (const Case& c : cases) {
        float value = c.value;
        EXPECT_EQ(ProbeEffect::Step(&value, c.start, c.target, c.time, c.direction, c.deltaTime), c.reached)
            << c.what;
        EXPECT_FLOAT_EQ(value, c.expected) << c.what;
    }
}

TEST(MenuEffect, ACloneKeepsTheSettingsButNotTheName) {
    ProbeEffect effect;
    effect.SetName("Menu|Slide");
    effect.isDynamic = true;
    effect.time = 42.0f;
    MenuEffect* const clone = effect.Clone();
    EXPECT_EQ(clone->GetName(), nullptr);
    EXPECT_TRUE(clone->isDynamic);
    EXPECT_FLOAT_EQ(static_cast<ProbeEffect*>(clone)->time, 42.0f);
    delete clone;
}

// Update(0.5) after Start leaves a value of 0.5, so the translation is 50. The rect (20, 40, 60,
// 80) has its centre at (20 + 30, 40 + 40) = (50, 80). An update pass (true) pushes no tint. End
// followed by Update(1) runs the value back to 0.
TEST(MenuEffect, PushAndPopActOnTheInnermostItemOfThePass) {
    ProbeEffect effect;
    effect.Reset();
    effect.Start();
    effect.Update(0.5f);
    EXPECT_FALSE(effect.IsFinished());

    MenuTraversalState render(0.0f, false);
    MenuRect rect;
    rect.rect.Set(20.0f, 40.0f, 60.0f, 80.0f);
    render.PushItem(nullptr, rect);
    const Vector2 centre = ProbeEffect::Centre(&render);
    EXPECT_FLOAT_EQ(centre.x, 50.0f);
    EXPECT_FLOAT_EQ(centre.y, 80.0f);
    effect.Push(&render);
    EXPECT_FLOAT_EQ(render.menuRectStack.Transform(Vector2(0.0f, 0.0f)).x, 50.0f);
    EXPECT_EQ(render.colorTint.size(), 1u);
    effect.Pop(&render);
    EXPECT_EQ(render.menuRectStack.GetSize(), 0u);
    EXPECT_TRUE(render.colorTint.empty());

    MenuTraversalState update(0.0f, true);
    effect.Push(&update);
    EXPECT_TRUE(update.colorTint.empty());
    effect.Pop(&update);

    effect.End();
    effect.Update(1.0f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_FLOAT_EQ(effect.value, 0.0f);
}

}  // namespace
