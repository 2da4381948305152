/*
 * Drives the cache with the hardware setter and checks the GX calls each flush records: which call
 * a state change produces, what its arguments are, how changes are merged into one call, and which
 * changes send nothing. Each check made after Flush() counts only the calls that flush sent.
 * Buffers and scoped states are undone, and a flush is run where later checks depend on the
 * hardware holding the defaults again.
 */
#include "RenderStatesGXTestSupport.h"

#include "Library/Math/Matrix4.h"

namespace {

using RS = RenderStates;

TEST_F(RenderStatesGXTest, AStateSetToTheValueTheHardwareHoldsSendsNothing) {
    StatesCache::Set(RS::ZWRITE, 1, 0);
    Flush();
    EXPECT_EQ(GXRecorder::Count(), 0u) << Log();

    // ZWRITE shares SetZMode with the depth test and compare, so all three go together: test on,
    // LEQUAL, update off.
    StatesCache::Set(RS::ZWRITE, 0, 0);
    Flush();
    ASSERT_EQ(GXRecorder::Count(), 1u) << Log();
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetZMode, {GX_TRUE, GX_LEQUAL, GX_FALSE})) << Log();
}

TEST_F(RenderStatesGXTest, FogStatesChangedTogetherSendOneFogCall) {
    StatesCache::Set(RS::FOG_START, 20.0f, 0);
    StatesCache::Set(RS::FOG_END, 400.0f, 0);
    StatesCache::Set(RS::FOG, 1, 0);
    Flush();
    ASSERT_EQ(GXRecorder::Count(), 1u) << Log();
    ASSERT_EQ(GXRecorder::CallAt(0), GXCall::SetFog);
    const auto args = GXRecorder::ArgsAt(0);
    // The arguments start with the fog type, then the start and end distances.
    EXPECT_EQ(args[0].Int(), GX_FOG_LIN);
    EXPECT_EQ(args[1].Float(), 20.0f);
    EXPECT_EQ(args[2].Float(), 400.0f);
    // The fog gets the planes at the ends of the depth range the projection draws with: the
    // camera's own near and far, for either kind. The frustum's culling planes (column 3 + and
    // - column 2) bound a -1..1 range instead; for the perspective's 0..1 range their near one
    // lies at n f / (2 f - n), about half the camera's near, which made every fogged distance
    // come out about half; for the orthographic -1..0 range their far one lies at 2 f - n.
    Matrix4 perspective;
    perspective.BuildPerspective(0.8f, 1.33f, 5.0f, 10000.0f, true);
    Matrix4 orthogonal;
    orthogonal.BuildOrthogonal(4.0f, 3.0f, 5.0f, 10000.0f);
    const Matrix4 saved = Device().GetProjectionMatrix();
    // Changing the projection alone makes the next flush send SetFog again with that projection's
    // planes.
    for (const Matrix4& projection : {perspective, orthogonal}) {
        Device().ApplyProjectionMatrix(projection);
        Flush();
        ASSERT_EQ(CountOf(GXCall::SetFog), 1u) << Log();
        const auto planes = GXRecorder::ArgsAt(GXRecorder::Count() - 1);
        EXPECT_NEAR(planes[3].Float(), 5.0f, 1e-3f) << Log();
        EXPECT_NEAR(planes[4].Float(), 10000.0f, 2.0f) << Log();
        // The colour argument is the default white of FOG_COLOR.
        EXPECT_EQ(planes[5].Int(), 0xFFFFFFFF);
    }
    Device().ApplyProjectionMatrix(saved);

    StatesCache::Set(RS::FOG, 0, 0);
    Flush();
    ASSERT_EQ(GXRecorder::Count(), 1u) << Log();
    // With fog off, the call carries GX_FOG_NONE and the fixed arguments shown here, not the
    // stored distances.
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetFog, {GX_FOG_NONE, 0.0f, 100.0f, 0.0f, 1.0f, 0})) << Log();
}

// One state change and the single GX call, with its arguments, that it must produce. isFloat picks
// the float or the int overload of Set.
struct SingleCase {
    RS::State state;
    bool isFloat;
    float value;
    GXCall call;
    std::vector<GXRecordArg> args;
};

TEST_F(RenderStatesGXTest, StatesOfOneHardwareCallAreSentAtOnce) {
    const SingleCase cases[] = {
        {RS::CULLING, false, 0, GXCall::SetCullMode, {GX_CULL_NONE}},
        {RS::CULLING, false, 3, GXCall::SetCullMode, {GX_CULL_ALL}},
        {RS::DEPTHBIAS, true, -0.25f, GXCall::SetZScaleOffset, {1.0f, -0.25f}},
        {RS::DITHERING, false, 1, GXCall::SetDither, {GX_TRUE}},
        // Sixths of a pixel, texture offsets of one unit.
        {RS::POINT_SIZE, true, 2.5f, GXCall::SetPointSize, {15, 5}},
        {RS::POINT_SIZE, true, 100.0f, GXCall::SetPointSize, {255, 5}},
        {RS::COLOR_WRITE, false, 0, GXCall::SetColorUpdate, {GX_FALSE}},
        {RS::ALPHA_WRITE, false, 1, GXCall::SetAlphaUpdate, {GX_TRUE}},
    };
    for (const SingleCase& c : cases) {
        RenderStatesBuffer buffer;
        if (c.isFloat) {
            buffer.Set(c.state, c.value, 0);
        } else {
            buffer.Set(c.state, int(c.value), 0);
        }
        Flush();
        ASSERT_EQ(GXRecorder::Count(), 1u) << c.state << "\n" << Log();
        EXPECT_EQ(GXRecorder::CallAt(0), c.call) << Log();
        EXPECT_EQ(std::vector<GXRecordArg>(GXRecorder::ArgsAt(0).begin(), GXRecorder::ArgsAt(0).end()), c.args)
            << Log();
        // Resetting and flushing returns the hardware to the defaults, so the next case starts
        // from them and again sends exactly one call.
        buffer.Reset();
        Flush();
    }
}

TEST_F(RenderStatesGXTest, AlphaTestMovesTheDepthCompareOnceAndBlendingGoesWhole) {
    StatesCache::Set(RS::ALPHA_TEST, 1, 0);
    Flush();
    // Enabling the test sends the compare with the default reference 128 and moves the depth
    // compare with SetZCompLoc(GX_FALSE), two calls in all.
    EXPECT_EQ(CountOf(GXCall::SetAlphaCompare, {GX_GEQUAL, 128, GX_AOP_AND, GX_ALWAYS, 0}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetZCompLoc, {GX_FALSE}), 1u) << Log();
    EXPECT_EQ(GXRecorder::Count(), 2u) << Log();

    StatesCache::Set(RS::ALPHA_REFERENCE, 0x1C0, 0);
    Flush();
    ASSERT_EQ(GXRecorder::Count(), 1u) << Log();
    // Only the low byte of 0x1C0 is sent, 0xC0, and SetZCompLoc is not sent again because the test
    // is still on.
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetAlphaCompare, {GX_GEQUAL, 0xC0, GX_AOP_AND, GX_ALWAYS, 0})) << Log();

    StatesCache::Set(RS::ALPHA_TEST, 0, 0);
    Flush();
    EXPECT_EQ(CountOf(GXCall::SetAlphaCompare, {GX_ALWAYS, 0xC0, GX_AOP_AND, GX_ALWAYS, 0}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetZCompLoc, {GX_TRUE}), 1u) << Log();

    StatesCache::Set(RS::SOURCE_BLEND, int(RS::BLEND_ONE), 0);
    StatesCache::Set(RS::DESTINATION_BLEND, int(RS::BLEND_ONE), 0);
    Flush();
    // Both blend factors go in a single SetBlendMode.
    ASSERT_EQ(GXRecorder::Count(), 1u) << Log();
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetBlendMode, {GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR}))
        << Log();
}

TEST_F(RenderStatesGXTest, ConstantColoursReachOnlyTheFirstFourStages) {
    StatesCache::Set(RS::COMBINER_CONSTANT, Color(1.0f, 0.0f, 0.5f, 0.25f), 5);
    Flush();
    // Stage 5 has no constant colour register, so nothing is sent.
    EXPECT_EQ(GXRecorder::Count(), 0u) << Log();
    StatesCache::Set(RS::COMBINER_CONSTANT, Color(1.0f, 0.0f, 0.5f, 0.25f), 3);
    Flush();
    ASSERT_EQ(GXRecorder::Count(), 1u) << Log();
    // The register gets red, green, blue, alpha: 1.0, 0, 0.5 and 0.25 give 0xFF, 0x00, 0x7F and
    // 0x3F.
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetTevKColor, {GX_KCOLOR3, 0xFF007F3F})) << Log();
}

// The pattern of a frame: each mesh sets its states through a buffer, draws, and resets.
// Meshes that want the same states as the one before them cost no state call at all.
TEST_F(RenderStatesGXTest, MeshesWithEqualStatesSendNothingAfterTheFirst) {
    auto drawMesh = [](int culling, bool additive) {
        RenderStatesBuffer buffer;
        buffer.Set(RS::CULLING, culling, 0);
        buffer.Set(RS::ALPHA_BLENDING, 1, 0);
        buffer.Set(RS::DESTINATION_BLEND, int(additive ? RS::BLEND_ONE : RS::BLEND_INVSOURCEALPHA), 0);
        buffer.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
        buffer.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_TEXTURE), 0);
        // The flush comes before Reset, and no flush follows the reset, so the hardware keeps this
        // mesh's values. The next mesh's equal values then match the hardware and send nothing.
        Flush();
        const size_t sent = GXRecorder::Count();
        buffer.Reset();
        return sent;
    };
    EXPECT_GT(drawMesh(0, true), 0u);
    EXPECT_EQ(drawMesh(0, true), 0u) << Log();
    EXPECT_EQ(drawMesh(0, true), 0u) << Log();
    // One state differs: only its own call goes.
    EXPECT_EQ(drawMesh(1, true), 1u) << Log();
    // CULLING 1 sends GX_CULL_FRONT.
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::SetCullMode, {GX_CULL_FRONT})) << Log();
    EXPECT_EQ(drawMesh(1, false), 1u) << Log();
    EXPECT_EQ(GXRecorder::CallAt(0), GXCall::SetBlendMode) << Log();
}

TEST_F(RenderStatesGXTest, EachChangedStateGoesOnceInOneFlush) {
    RenderStatesBuffer buffer;
    buffer.Set(RS::CULLING, 0, 0);
    buffer.Set(RS::ZTEST, 0, 0);
    buffer.Set(RS::ZCOMPARE, int(RS::COMPARE_ALWAYS), 0);
    buffer.Set(RS::ALPHA_BLENDING, 0, 0);
    buffer.Set(RS::SOURCE_BLEND, int(RS::BLEND_ONE), 0);
    buffer.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
    buffer.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_TEXTURE), 0);
    // The second set of the colour op replaces the first before the flush, so one SetTevColorOp
    // carries MODULATE_2X.
    buffer.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE_2X), 0);
    Flush();
    EXPECT_EQ(CountOf(GXCall::SetCullMode), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetZMode), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetBlendMode), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevColorIn), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevColorOp), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevOrder), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages), 1u) << Log();
    // Neither the alpha combiner nor the fog was touched, so neither is sent.
    EXPECT_EQ(CountOf(GXCall::SetTevAlphaIn), 0u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetFog), 0u) << Log();
    // The stage order comes before the stage's combiner.
    size_t order = 0;
    size_t combiner = 0;
    // Keeps the last index of each call; each was sent once, so these are their positions.
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        order = GXRecorder::CallAt(i) == GXCall::SetTevOrder ? i : order;
        combiner = GXRecorder::CallAt(i) == GXCall::SetTevColorIn ? i : combiner;
    }
    EXPECT_LT(order, combiner);
    buffer.Reset();
    Flush();
    // After the reset, the flush sends the default values back: back-face culling and depth test
    // on with LEQUAL and writes.
    EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_BACK}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetZMode, {GX_TRUE, GX_LEQUAL, GX_TRUE}), 1u) << Log();
}

// Scoped states inside a buffer's span give their values back in reverse order, and each flush
// sends only the value in force at that moment.
TEST_F(RenderStatesGXTest, ScopedStatesRestoreInOrderThroughTheFlushes) {
    RenderStatesBuffer outer;
    outer.Set(RS::CULLING, 0, 0);
    Flush();
    EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_NONE}), 1u) << Log();
    {
        const RenderState front(RS::CULLING, 1);
        {
            const RenderState all(RS::CULLING, 3);
            const RenderState noDepth(RS::ZTEST, 0);
            Flush();
            EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_ALL}), 1u) << Log();
            EXPECT_EQ(CountOf(GXCall::SetZMode, {GX_FALSE, GX_LEQUAL, GX_TRUE}), 1u) << Log();
            // Only the values in force are sent: the inner cull mode and the depth mode, two
            // calls.
            EXPECT_EQ(GXRecorder::Count(), 2u) << Log();
        }
        Flush();
        EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_FRONT}), 1u) << Log();
        EXPECT_EQ(CountOf(GXCall::SetZMode, {GX_TRUE, GX_LEQUAL, GX_TRUE}), 1u) << Log();
        EXPECT_EQ(GXRecorder::Count(), 2u) << Log();
    }
    Flush();
    // Only the culling changed on leaving the scope, so one call brings back the outer buffer's
    // value.
    EXPECT_EQ(GXRecorder::Count(), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_NONE}), 1u) << Log();
    outer.Reset();
    Flush();
    EXPECT_EQ(GXRecorder::Count(), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_BACK}), 1u) << Log();
}

TEST_F(RenderStatesGXTest, ForcingAfterForeignDrawingSendsEveryStateAgain) {
    StatesCache::ForceFlush();
    EXPECT_EQ(CountOf(GXCall::SetCullMode, {GX_CULL_BACK}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetZMode, {GX_TRUE, GX_LEQUAL, GX_TRUE}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetBlendMode, {GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR}), 1u)
        << Log();
    // Constant colours go only to the first four stages, while coordinate generation and colour
    // inputs go once for each of the eight stages.
    EXPECT_EQ(CountOf(GXCall::SetTevKColor), 4u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTexCoordGen2), 8u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevColorIn), 8u) << Log();
    // Afterwards the hardware matches: nothing more to send.
    Flush();
    EXPECT_EQ(GXRecorder::Count(), 0u) << Log();
}

}  // namespace
