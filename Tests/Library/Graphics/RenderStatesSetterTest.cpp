#include "RenderStatesGXTestSupport.h"

#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/wii/TextureHandle.h"

#include <set>

namespace {

using RS = RenderStates;

// The groups flagged for the next flush, lowest first.
std::set<int> FlaggedGroups() {
    std::set<int> groups;
    for (int g = 0; g < RS::GROUP_COUNT; ++g) {
        if (StatesCache::groupedStates[size_t(g)].isDirty) {
            groups.insert(g);
        }
    }
    return groups;
}

// A run of states that the setter treats alike: the groups it flags, and whether it sends a
// hardware call of its own at once.
struct SetterCase {
    RS::State first;
    RS::State last;
    unsigned char stage;
    std::set<int> groups;
    bool sentAtOnce;
};

// Applies each state with the value the hardware already holds (so that no chain of combiner
// stages changes) and looks at what the setter flagged and sent.
TEST_F(RenderStatesGXTest, EachStateFlagsTheGroupsThatReadIt) {
    const SetterCase cases[] = {
        {RS::CULLING, RS::CULLING, 0, {}, true},
        {RS::ZTEST, RS::ZCOMPARE, 0, {RS::GROUP_DEPTH}, false},
        {RS::ALPHA_TEST, RS::ALPHA_REFERENCE, 0, {RS::GROUP_ALPHA_TEST}, false},
        {RS::ALPHA_BLENDING, RS::DESTINATION_BLEND, 0, {RS::GROUP_BLENDING}, false},
        {RS::FOG, RS::FOG_END, 0, {RS::GROUP_FOG}, false},
        {RS::DEPTHBIAS, RS::ALPHA_WRITE, 0, {}, true},
        {RS::LIGHTING, RS::AMBIENT, 0, {RS::GROUP_LIGHTING}, false},
        {RS::TEXTURE, RS::TEXTURE, 3, {20}, false},
        {RS::COMBINER_COLOROP, RS::COMBINER_COLORARG2, 2, {RS::GROUP_LIGHTING, 13}, false},
        {RS::COMBINER_ALPHAOP, RS::COMBINER_ALPHAARG2, 2, {RS::GROUP_LIGHTING, 14}, false},
        {RS::COMBINER_CONSTANT, RS::COMBINER_CONSTANT, 2, {}, true},
        {RS::COMBINER_TEXCOORDSOURCE, RS::COMBINER_TRANSFORM, 2, {RS::GROUP_LIGHTING, 15}, false},
        {RS::SAMPLER_MINFILTER, RS::SAMPLER_ADDRESSV, 2, {16}, false},
        // Stages from 4 on have no constant colour of their own.
        {RS::COMBINER_CONSTANT, RS::COMBINER_CONSTANT, 5, {}, false},
        {RS::SAMPLER_MINFILTER, RS::SAMPLER_ADDRESSV, 7, {RS::StageGroup(7, RS::GROUP_OFFSET_SAMPLER)}, false},
    };
    for (const SetterCase& c : cases) {
        for (int state = c.first; state <= c.last; ++state) {
            ASSERT_TRUE(FlaggedGroups().empty());
            GXRecorder::Clear();
            const RsValue value = StatesCache::Get(RS::State(state), c.stage);
            RenderStatesSetter::ApplySingleState(state, value, c.stage);
            EXPECT_EQ(FlaggedGroups(), c.groups) << "state " << state << " stage " << int(c.stage);
            EXPECT_EQ(GXRecorder::Count(), c.sentAtOnce ? 1u : 0u) << "state " << state << "\n" << Log();
            Flush();
        }
    }

    // Numbers past the last state, and a stage the state does not have, do nothing.
    GXRecorder::Clear();
    RenderStatesSetter::ApplySingleState(RS::STATE_COUNT, RsValue::FromInt(1), 0);
    RenderStatesSetter::ApplySingleState(200, RsValue::FromInt(1), 0);
    RenderStatesSetter::ApplySingleState(RS::CULLING, RsValue::FromInt(0), 1);
    RenderStatesSetter::ApplySingleState(RS::COMBINER_CONSTANT, RsValue::FromDWORD(0), 8);
    EXPECT_TRUE(FlaggedGroups().empty());
    EXPECT_EQ(GXRecorder::Count(), 0u) << Log();
}

// Only the value 1 switches alpha test and fog on; any other value counts as off.
TEST_F(RenderStatesGXTest, OnlyOneSwitchesAlphaTestAndFogOn) {
    StatesCache::Set(RS::ALPHA_TEST, 2, 0);
    StatesCache::Set(RS::FOG, 2, 0);
    Flush();
    EXPECT_EQ(CountOf(GXCall::SetAlphaCompare, {GX_ALWAYS, 128, GX_AOP_AND, GX_ALWAYS, 0}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetZCompLoc), 0u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetFog, {GX_FOG_NONE, 0.0f, 100.0f, 0.0f, 1.0f, 0}), 1u) << Log();
    EXPECT_EQ(GXRecorder::Count(), 2u) << Log();
}

// A sampler state of stage 3 lands in that stage's entry and reaches the texture bound there,
// which the stage's sampler group binds again, at the next flush.
TEST_F(RenderStatesGXTest, SamplerStatesReachTheTextureOfTheirStageAtTheNextFlush) {
    auto* handle = static_cast<TextureHandle*>(Device().CreateTexture(16, 16, FORMAT_A8R8G8B8, 1, false, true));
    ASSERT_NE(handle, nullptr);
    Device().SetActiveTexture(3, handle);
    handle->Unbind();
    RenderStatesBuffer buffer;
    buffer.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), 3);
    EXPECT_TRUE(StatesCache::states[size_t(RS::SAMPLER_ADDRESSU + 16 * 3)].isDirty);
    Flush();
    EXPECT_EQ(handle->isBoundTo, 3);
    EXPECT_EQ(handle->wrapModeU, GX_CLAMP);
    EXPECT_EQ(handle->wrapModeV, GX_REPEAT);
    buffer.Reset();
    Flush();
    EXPECT_EQ(handle->wrapModeU, GX_REPEAT);
    Device().SetActiveTexture(3, nullptr);
    Device().DestroyTexture(handle, true);
}

}  // namespace
