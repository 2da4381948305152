/*
 * Tests of how the cached combiner, coordinate and sampler states of each texture stage turn into
 * the TEV, texgen and texture calls that the graphics library records. Each test sets states
 * straight in StatesCache or through a RenderStatesBuffer, then flushes and checks the recorded
 * arguments with the CountOf and LastFor helpers of the base fixture. A flush sends only groups
 * that are flagged, so tests that must see a group whose values did not change flag it by hand
 * first. CombinerTableTest drives one table row per operation for the colour or alpha half of
 * stage 0.
 */
#include "RenderStatesGXTestSupport.h"

#include "Console/gx/GXTexObj.h"
#include "Library/Graphics/wii/TextureHandle.h"

namespace {

using RS = RenderStates;
using Args = std::vector<GXRecordArg>;

// The result the tests expect from CalcChannelId and CalcMapId when a stage reads no colour
// channel or no texture.
constexpr int NONE = 0xFF;

class TextureStagesTest : public RenderStatesGXTest {
protected:
    // The TEV set-up as the next flush sends it, whatever changed before.
    static void FlushStageOrder() {
        // Flagging the lighting group makes the flush send the stage order and the channel, texgen
        // and stage counts even when no state changed since the last flush.
        StatesCache::FlagGroup(RS::GROUP_LIGHTING);
        Flush();
    }
};

// Straight after the defaults nothing is dirty, so the order has to be flushed on purpose to be
// seen.
TEST_F(TextureStagesTest, DefaultsUseOneStageWithTheVertexColour) {
    FlushStageOrder();
    EXPECT_EQ(CountOf(GXCall::SetTevOrder), 1u) << Log();
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 0), Args({0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0})) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumChans, {1}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTexGens, {0}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {1}), 1u) << Log();
    // The device keeps the channel count it last sent, so it matches the SetNumChans argument
    // above.
    EXPECT_EQ(Device().GetColorChannels(), 1);
}

TEST_F(TextureStagesTest, EveryStageDisabledGivesOneBlackStageWithTheConstantAlpha) {
    // With the alpha half already off by default, this leaves no stage enabled at all.
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 0);
    Flush();
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 0), Args({0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL})) << Log();
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 0), Args({0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO})) << Log();
    EXPECT_EQ(LastFor(GXCall::SetTevAlphaIn, 0), Args({0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST})) << Log();
    // The stage count stays at one even with nothing enabled, while no colour channel is asked
    // for.
    EXPECT_EQ(CountOf(GXCall::SetNumChans, {0}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTexGens, {1}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {1}), 1u) << Log();
    EXPECT_EQ(Device().GetColorChannels(), 0);

    // Alpha alone comes back: the colour starts white again and the stage reads the texture.
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
    StatesCache::Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 0);
    Flush();
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 0), Args({0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ONE})) << Log();
    EXPECT_EQ(LastFor(GXCall::SetTevAlphaIn, 0), Args({0, GX_CA_TEXA, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO})) << Log();
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 0), Args({0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL})) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {1}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTexGens, {1}), 1u) << Log();
}

TEST_F(TextureStagesTest, ATexturedStageUsesItsOwnCoordinateAndMap) {
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
    StatesCache::Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 0);
    StatesCache::Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_COLOR), 0);
    Flush();
    EXPECT_EQ(CountOf(GXCall::SetTevOrder), 1u) << Log();
    // Stage 0 reads both the texture and the rasterised colour, so it gets coordinate 0, map 0 and
    // channel 0.
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 0), Args({0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0})) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTexGens, {1}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {1}), 1u) << Log();
    // Modulate puts the texture in b and the rasterised colour in c; with a and d zero the TEV
    // equation reduces to b times c.
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 0), Args({0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO})) << Log();

    // A second stage adding a texture of its own: coordinate and map 1, two coordinates.
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_ADD), 1);
    StatesCache::Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 1);
    // Alpha is switched on for stages 0 and 1 as well, so both chains reach stage 1.
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 1);
    Flush();
    // Stage 1 reads its own texture, so it takes coordinate 1 and map 1; it asks for no colour
    // channel, hence COLOR_NULL.
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 1), Args({1, GX_TEXCOORD0 + 1, GX_TEXMAP1, GX_COLOR_NULL})) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTexGens, {2}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {2}), 1u) << Log();
}

// The walk over the stages stops at the first stage where both chains have ended: stages after
// it are neither ordered nor counted, whatever they ask for. A texture first used on stage 2
// needs the coordinates of every stage up to it.
TEST_F(TextureStagesTest, TheStageWalkStopsWhereBothChainsHaveEnded) {
    struct Setting {
        RS::State state;
        int value;
        unsigned char stage;
    };
    // Stage 3 is left at its defaults, which is where both chains have ended.
    const Setting settings[] = {
        {RS::COMBINER_COLOROP, RS::COMBINEROP_MODULATE, 0},
        {RS::COMBINER_COLORARG2, RS::COMBINERARG_CONSTANT, 0},
        {RS::COMBINER_ALPHAOP, RS::COMBINEROP_SELECTARG1, 0},
        {RS::COMBINER_ALPHAARG1, RS::COMBINERARG_CONSTANT, 0},
        {RS::COMBINER_COLOROP, RS::COMBINEROP_ADD, 1},
        {RS::COMBINER_COLORARG2, RS::COMBINERARG_CONSTANT, 1},
        {RS::COMBINER_ALPHAOP, RS::COMBINEROP_MODULATE, 1},
        {RS::COMBINER_ALPHAARG2, RS::COMBINERARG_CONSTANT, 1},
        // Stage 2 ends the alpha chain, stage 3 the colour chain.
        {RS::COMBINER_COLOROP, RS::COMBINEROP_MODULATE, 2},
        {RS::COMBINER_COLORARG1, RS::COMBINERARG_TEXTURE, 2},
        // Past the end: would read the second colour channel and a texture.
        {RS::COMBINER_COLOROP, RS::COMBINEROP_MODULATE, 4},
        {RS::COMBINER_COLORARG1, RS::COMBINERARG_TEXTURE, 4},
        {RS::COMBINER_COLORARG2, RS::COMBINERARG_COLOR2, 4},
    };
    // Set writes straight into the cache and marks the groups that read each state.
    for (const Setting& setting : settings) {
        StatesCache::Set(setting.state, setting.value, setting.stage);
    }
    Flush();
    // Stages 0 to 2 are ordered; stage 3 ends the walk, so stage 4 is never reached.
    EXPECT_EQ(CountOf(GXCall::SetTevOrder), 3u) << Log();
    // Stage 0 reads only the constant and the vertex colour, so no coordinate or map is given.
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 0), Args({0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0})) << Log();
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 1), Args({1, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL})) << Log();
    // The coordinate and map ids of stage 2 are 2, even though stages 0 and 1 use no texture.
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 2), Args({2, GX_TEXCOORD0 + 2, GX_TEXMAP0 + 2, GX_COLOR_NULL})) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {3}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumTexGens, {3}), 1u) << Log();
    // Stage 4's request for the second channel is not counted, since the walk never reaches it.
    EXPECT_EQ(CountOf(GXCall::SetNumChans, {1}), 1u) << Log();

    // The second colour channel alone still counts as one channel in use.
    StatesCache::Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_COLOR2), 0);
    Flush();
    // Reading the second colour channel selects COLOR1A1 for the stage.
    EXPECT_EQ(LastFor(GXCall::SetTevOrder, 0), Args({0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR1A1})) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumChans, {1}), 1u) << Log();
    EXPECT_EQ(Device().GetColorChannels(), 1);
}

// One row of CalcChannelId: the colour operation, its two arguments and the channel id it should
// give.
struct ChannelCase {
    int operation;
    int argument1;
    int argument2;
    int expected;
};

TEST_F(TextureStagesTest, ChannelIdsFollowTheArgumentsTheOperationReads) {
    // The middle argument passed below is COLOR1 in every row, yet it alone never gives a channel:
    // in the select rows only the argument that is selected counts.
    const ChannelCase cases[] = {
        {RS::COMBINEROP_DISABLE, RS::COMBINERARG_COLOR1, RS::COMBINERARG_COLOR1, NONE},
        {RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_COLOR1, RS::COMBINERARG_TEXTURE, GX_COLOR0A0},
        {RS::COMBINEROP_SELECTARG1, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR1, NONE},
        {RS::COMBINEROP_SELECTARG2, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR1, GX_COLOR0A0},
        {RS::COMBINEROP_SELECTARG2, RS::COMBINERARG_COLOR1, RS::COMBINERARG_TEXTURE, NONE},
        {RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR1, GX_COLOR0A0},
        {RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT, NONE},
        // Blending by the rasterised alpha needs the colour channel whatever the arguments.
        {RS::COMBINEROP_BLENDCOLORALPHA, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT, GX_COLOR0A0},
        {RS::COMBINEROP_BLENDTEXTUREALPHA, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT, NONE},
    };
    for (const ChannelCase& c : cases) {
        EXPECT_EQ(Device().CalcChannelId(c.operation, c.argument1, RS::COMBINERARG_COLOR1, c.argument2), c.expected)
            << "operation " << c.operation;
    }
    // Any argument naming the second colour channel gives its id, COLOR1A1.
    EXPECT_EQ(Device().CalcChannelId(RS::COMBINEROP_ADD, RS::COMBINERARG_COLOR2, RS::COMBINERARG_COLOR2,
                                     RS::COMBINERARG_TEXTURE),
              GX_COLOR1A1);

    // The stage form asks the colour operation first, then the alpha one.
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_BLENDCOLORALPHA), 2);
    StatesCache::Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 2);
    StatesCache::Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_CONSTANT), 2);
    // The blend by rasterised alpha asks for channel 0 even though neither argument is a colour.
    EXPECT_EQ(Device().CalcChannelId(2), GX_COLOR0A0);
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 3);
    StatesCache::Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 3);
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 3);
    StatesCache::Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_COLOR2), 3);
    // Stage 3's colour selects the texture and so needs no channel; the alpha half reads COLOR2,
    // so its channel decides.
    EXPECT_EQ(Device().CalcChannelId(3), GX_COLOR1A1);
    EXPECT_EQ(Device().CalcMapId(3), 0);
    EXPECT_EQ(Device().CalcTexCoordId(3), 0);
    // Stage 4, left at its defaults, reads no texture.
    EXPECT_EQ(Device().CalcMapId(4), NONE);
}

// One row of a combiner table: the operation, the four inputs a to d, and the equation's
// operator, bias and scale.
struct CombinerCase {
    // The operation, as a COMBINEROP value.
    int operation;
    // The expected TEV inputs a to d, in the order SetTevColorIn and SetTevAlphaIn take them.
    int a, b, c, d;
    // The expected TEV operator, bias and scale of SetTevColorOp or SetTevAlphaOp.
    int op, bias, scale;
};

// The states and calls of one half of a stage's combiner.
struct CombinerHalf {
    RS::State operation;
    RS::State argument1;
    RS::State argument2;
    // The offset that StageGroup adds to reach this half's group for a stage.
    int groupOffset;
    // The recorded call carrying the four inputs.
    GXCall inputs;
    // The recorded call carrying the operator, bias, scale, clamp and output register.
    GXCall equation;
};

// The colour half: its three states, its group offset and the two GX calls it drives.
constexpr CombinerHalf COLOR_HALF{RS::COMBINER_COLOROP, RS::COMBINER_COLORARG1, RS::COMBINER_COLORARG2,
                                  RS::GROUP_OFFSET_COLOR_COMBINER, GXCall::SetTevColorIn, GXCall::SetTevColorOp};
constexpr CombinerHalf ALPHA_HALF{RS::COMBINER_ALPHAOP, RS::COMBINER_ALPHAARG1, RS::COMBINER_ALPHAARG2,
                                  RS::GROUP_OFFSET_ALPHA_COMBINER, GXCall::SetTevAlphaIn, GXCall::SetTevAlphaOp};

// Runs a whole operation table through one combiner half of stage 0 and compares the recorded
// calls row by row.
class CombinerTableTest : public TextureStagesTest {
protected:
    // Each operation on stage 0 with argument 1 the texture and argument 2 the constant.
    static void ExpectTable(const CombinerHalf& half, std::initializer_list<CombinerCase> cases) {
        for (const CombinerCase& c : cases) {
            // A buffer per row, whose Reset puts the states it set back, so every row starts from
            // the defaults.
            RenderStatesBuffer buffer;
            buffer.Set(half.operation, c.operation, 0);
            buffer.Set(half.argument1, int(RS::COMBINERARG_TEXTURE), 0);
            buffer.Set(half.argument2, int(RS::COMBINERARG_CONSTANT), 0);
            // The group is flagged by hand, so the combiner is sent even when a row's states equal
            // what the hardware already holds.
            StatesCache::FlagGroup(RS::StageGroup(0, half.groupOffset));
            Flush();
            EXPECT_EQ(LastFor(half.inputs, 0), Args({0, c.a, c.b, c.c, c.d})) << "operation " << c.operation << "\n"
                                                                                 << Log();
            // Every row also expects clamping on and the result written to TEVPREV.
            EXPECT_EQ(LastFor(half.equation, 0), Args({0, c.op, c.bias, c.scale, GX_TRUE, GX_TEVPREV}))
                << "operation " << c.operation << "\n" << Log();
            // Reset must run before the next row's buffer sets the same states again.
            buffer.Reset();
        }
    }

    // Short names so that the rows of the tables fit on one line each.
    static constexpr int ADD = GX_TEV_ADD;
    static constexpr int SUB = GX_TEV_SUB;
    static constexpr int B0 = GX_TB_ZERO;
    static constexpr int BH = GX_TB_SUBHALF;
    static constexpr int S1 = GX_CS_SCALE_1;
    static constexpr int S2 = GX_CS_SCALE_2;
    static constexpr int S4 = GX_CS_SCALE_4;
};

TEST_F(CombinerTableTest, Colour) {
    constexpr int Z = GX_CC_ZERO;
    constexpr int T = GX_CC_TEXC;
    constexpr int K = GX_CC_KONST;
    // Alpha stays on, so a disabled colour starts white.
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
    // For example ADD puts the constant in a and the texture in d, so with b and c zero the result
    // is d plus a; SUBTRACT uses SUB to give the texture minus the constant; ADD_SIGNED adds a
    // bias of minus one half; the blend rows put the factor in c to mix a with b.
    ExpectTable(COLOR_HALF, {
                                {RS::COMBINEROP_DISABLE, Z, Z, Z, GX_CC_ONE, ADD, B0, S1},
                                {RS::COMBINEROP_SELECTARG1, T, Z, Z, Z, ADD, B0, S1},
                                {RS::COMBINEROP_SELECTARG2, K, Z, Z, Z, ADD, B0, S1},
                                {RS::COMBINEROP_MODULATE, Z, T, K, Z, ADD, B0, S1},
                                {RS::COMBINEROP_MODULATE_2X, Z, T, K, Z, ADD, B0, S2},
                                {RS::COMBINEROP_MODULATE_4X, Z, T, K, Z, ADD, B0, S4},
                                {RS::COMBINEROP_ADD, K, Z, Z, T, ADD, B0, S1},
                                {RS::COMBINEROP_ADD_SIGNED, K, Z, Z, T, ADD, BH, S1},
                                {RS::COMBINEROP_SUBTRACT, K, Z, Z, T, SUB, B0, S1},
                                {RS::COMBINEROP_BLENDCOLORALPHA, K, T, GX_CC_RASA, Z, ADD, B0, S1},
                                {RS::COMBINEROP_BLENDTEXTUREALPHA, K, T, GX_CC_TEXA, Z, ADD, B0, S1},
                                {RS::COMBINEROP_BLENDCURRENTALPHA, K, T, GX_CC_APREV, Z, ADD, B0, S1},
                            });
    // Later stages pass the previous colour on when disabled.
    StatesCache::FlagGroup(RS::StageGroup(6, RS::GROUP_OFFSET_COLOR_COMBINER));
    Flush();
    // Inputs a to c are zero and d is CPREV, so the stage passes the previous colour on unchanged.
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 6), Args({6, Z, Z, Z, GX_CC_CPREV})) << Log();
}

// The alpha "add" subtracts (as content was tuned with it); modulate x2 and the blends have
// alpha rows of their own.
TEST_F(CombinerTableTest, Alpha) {
    constexpr int Z = GX_CA_ZERO;
    constexpr int T = GX_CA_TEXA;
    constexpr int K = GX_CA_KONST;
    ExpectTable(ALPHA_HALF, {
                                {RS::COMBINEROP_DISABLE, Z, Z, Z, K, ADD, B0, S1},
                                {RS::COMBINEROP_SELECTARG1, T, Z, Z, Z, ADD, B0, S1},
                                {RS::COMBINEROP_SELECTARG2, K, Z, Z, Z, ADD, B0, S1},
                                {RS::COMBINEROP_MODULATE, Z, T, K, Z, ADD, B0, S1},
                                {RS::COMBINEROP_MODULATE_2X, Z, T, K, Z, ADD, B0, S2},
                                {RS::COMBINEROP_MODULATE_4X, Z, T, K, Z, ADD, B0, S4},
                                {RS::COMBINEROP_ADD, K, Z, Z, T, SUB, B0, S1},
                                {RS::COMBINEROP_ADD_SIGNED, K, Z, Z, T, SUB, BH, S1},
                                {RS::COMBINEROP_SUBTRACT, K, Z, Z, T, SUB, B0, S1},
                                {RS::COMBINEROP_BLENDCOLORALPHA, K, T, GX_CA_RASA, Z, ADD, B0, S1},
                                {RS::COMBINEROP_BLENDTEXTUREALPHA, K, T, GX_CA_TEXA, Z, ADD, B0, S1},
                                {RS::COMBINEROP_BLENDCURRENTALPHA, K, T, GX_CA_APREV, Z, ADD, B0, S1},
                            });
    // Later stages pass the previous alpha on when disabled.
    StatesCache::FlagGroup(RS::StageGroup(6, RS::GROUP_OFFSET_ALPHA_COMBINER));
    Flush();
    EXPECT_EQ(LastFor(GXCall::SetTevAlphaIn, 6), Args({6, Z, Z, Z, GX_CA_APREV})) << Log();
}

TEST_F(TextureStagesTest, AStageNeverKeepsTheAlphaOfAnEarlierDraw) {
    // Draw 1 subtracts the alphas; draw 2 modulates the colours twice and blends: its alpha
    // follows its own operation, not draw 1's.
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SUBTRACT), 0);
    StatesCache::Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 0);
    Flush();
    // Subtract sends the SUB operator with scale 1.
    EXPECT_EQ(LastFor(GXCall::SetTevAlphaOp, 0), Args({0, GX_TEV_SUB, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV}));
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE_2X), 0);
    Flush();
    // The operator goes back to ADD with scale 2; if the SUB of the previous draw were kept, the
    // alpha would be wrong.
    EXPECT_EQ(LastFor(GXCall::SetTevAlphaOp, 0), Args({0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_2, GX_TRUE, GX_TEVPREV}))
        << Log();
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_BLENDCURRENTALPHA), 0);
    Flush();
    // With argument 2 left at its default, input a is APREV, where the table's constant argument
    // gave KONST.
    EXPECT_EQ(LastFor(GXCall::SetTevAlphaIn, 0), Args({0, GX_CA_APREV, GX_CA_TEXA, GX_CA_APREV, GX_CA_ZERO})) << Log();
}

// Stage 0's colour is off while its alpha goes on: the colour chain ended there, so stage 1's
// colour passes the previous colour on until stage 0's colour comes back, whichever groups a
// flush happens to send.
TEST_F(TextureStagesTest, AStageAfterTheEndOfItsChainPassesThePreviousValueOn) {
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_SELECTARG1), 0);
    StatesCache::Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_TEXTURE), 0);
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 1);
    StatesCache::Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_TEXTURE), 1);
    StatesCache::Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 1);
    Flush();
    // Argument 2 of stage 1 is left at its default, which reads the previous colour into c.
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 1), Args({1, GX_CC_ZERO, GX_CC_TEXC, GX_CC_CPREV, GX_CC_ZERO})) << Log();

    // Stage 0's colour goes off while its alpha stays on.
    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 0);
    Flush();
    // The alpha chain still runs, so stage 0's colour is white.
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 0), Args({0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ONE})) << Log();
    // Stage 1's own modulate is set aside: the colour chain ended at stage 0, so stage 1 only
    // passes CPREV on.
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 1), Args({1, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV})) << Log();
    // Two stages are still sent, since the alpha chain runs through stage 1.
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {2}), 1u) << Log();

    // A flush of the stage order alone changes nothing of it.
    FlushStageOrder();
    // Only the lighting group was flagged, so no colour inputs go, and stage 1 keeps the
    // pass-through.
    EXPECT_EQ(CountOf(GXCall::SetTevColorIn), 0u) << Log();

    StatesCache::Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_SELECTARG1), 0);
    Flush();
    // With stage 0's colour back, stage 1 sends its own modulate again.
    EXPECT_EQ(LastFor(GXCall::SetTevColorIn, 1), Args({1, GX_CC_ZERO, GX_CC_TEXC, GX_CC_CPREV, GX_CC_ZERO})) << Log();
}

TEST_F(TextureStagesTest, CoordinateSourcesAndTransforms) {
    struct Case {
        int source;
        int transform;
        Args expected;
    };
    // Traced results for stage 3: source 2 gives TEX0+2; transform 1 gives TEXMTX0+9, stage 3's
    // matrix since GX texture matrix ids are three apart; source 8 gives positions through a 3x4
    // matrix; source 9 gives normals, and transform 5 gives the identity.
    const Case cases[] = {
        {2, 0, {3, GX_TG_MTX2x4, GX_TG_TEX0 + 2, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY}},
        {0, 1, {3, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0 + 9, GX_FALSE, GX_PTIDENTITY}},
        {8, 2, {3, GX_TG_MTX3x4, GX_TG_POS, GX_TEXMTX0 + 9, GX_FALSE, GX_PTIDENTITY}},
        {9, 5, {3, GX_TG_MTX2x4, GX_TG_NRM, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY}},
    };
    for (const Case& c : cases) {
        RenderStatesBuffer buffer;
        buffer.Set(RS::COMBINER_TEXCOORDSOURCE, c.source, 3);
        buffer.Set(RS::COMBINER_TRANSFORM, c.transform, 3);
        // The flag makes the coordinate generator go out even when a case repeats the values
        // already held.
        StatesCache::FlagGroup(RS::StageGroup(3, RS::GROUP_OFFSET_TEXCOORD));
        Flush();
        // Only stage 3's coordinate group was flushed, so exactly one generator is sent per case.
        EXPECT_EQ(CountOf(GXCall::SetTexCoordGen2), 1u) << Log();
        EXPECT_EQ(LastFor(GXCall::SetTexCoordGen2, 3), c.expected) << c.source << " " << c.transform << "\n" << Log();
        buffer.Reset();
    }
}

// The texture's size and format, the sampler states given, and the filter and anisotropy the
// handle should end up with.
struct SamplerCase {
    int width;
    int height;
    ImageFormat format;
    int minFilter;
    int mipFilter;
    int anisotropy;
    GXTexFilter expectedMin;
    GXAnisotropy expectedAnisotropy;
};

TEST_F(TextureStagesTest, SamplerFiltersFollowTheTextureShapeAndFormat) {
    const SamplerCase cases[] = {
        // Not a power of two: no mip filtering, no anisotropy.
        {100, 64, FORMAT_A8R8G8B8, RS::FILTER_LINEAR, RS::FILTER_LINEAR, 4, GX_LINEAR, GX_ANISO_1},
        // Intensity formats are never mip-filtered linearly nor anisotropically.
        {64, 64, FORMAT_I8, RS::FILTER_LINEAR, RS::FILTER_LINEAR, 4, GX_LINEAR, GX_ANISO_1},
        {64, 64, FORMAT_A8R8G8B8, RS::FILTER_LINEAR, RS::FILTER_LINEAR, 4, GX_LIN_MIP_LIN, GX_ANISO_4},
        {64, 64, FORMAT_A8R8G8B8, RS::FILTER_POINT, RS::FILTER_LINEAR, 2, GX_NEAR_MIP_LIN, GX_ANISO_2},
        {64, 64, FORMAT_A8R8G8B8, RS::FILTER_POINT, RS::FILTER_POINT, 2, GX_NEAR_MIP_NEAR, GX_ANISO_1},
        {64, 32, FORMAT_R5G6B5, RS::FILTER_LINEAR, RS::FILTER_POINT, 1, GX_LIN_MIP_NEAR, GX_ANISO_1},
        {64, 32, FORMAT_R5G6B5, RS::FILTER_LINEAR, RS::FILTER_NONE, 4, GX_LINEAR, GX_ANISO_1},
    };
    for (const SamplerCase& c : cases) {
        auto* handle = static_cast<TextureHandle*>(Device().CreateTexture(c.width, c.height, c.format, 1, false, true));
        // The texture is bound to stage 1, the stage whose sampler group the case flushes.
        Device().SetActiveTexture(1, handle);
        RenderStatesBuffer buffer;
        buffer.Set(RS::SAMPLER_MINFILTER, c.minFilter, 1);
        buffer.Set(RS::SAMPLER_MAGFILTER, int(RS::FILTER_POINT), 1);
        buffer.Set(RS::SAMPLER_MIPFILTER, c.mipFilter, 1);
        buffer.Set(RS::SAMPLER_MAXANISOTROPY, c.anisotropy, 1);
        buffer.Set(RS::SAMPLER_ADDRESSU, int(RS::ADDRESS_CLAMP), 1);
        buffer.Set(RS::SAMPLER_ADDRESSV, int(RS::ADDRESS_MIRROR), 1);
        // The sampler group is flagged so the handle is bound and updated again even when values
        // repeat.
        StatesCache::FlagGroup(RS::StageGroup(1, RS::GROUP_OFFSET_SAMPLER));
        Flush();
        EXPECT_EQ(handle->minFilter, c.expectedMin) << c.width << "x" << c.height << " format " << c.format;
        // Point magnification becomes GX_NEAR in every case.
        EXPECT_EQ(handle->magFilter, GX_NEAR);
        EXPECT_EQ(handle->anisotropy, c.expectedAnisotropy) << c.width << "x" << c.height << " format " << c.format;
        EXPECT_EQ(handle->wrapModeU, GX_CLAMP);
        EXPECT_EQ(handle->wrapModeV, GX_MIRROR);
        EXPECT_EQ(handle->isBoundTo, 1);
        buffer.Reset();
        // The stage is cleared before the texture is destroyed, so it holds no handle that is
        // gone.
        Device().SetActiveTexture(1, nullptr);
        Device().DestroyTexture(handle, true);
    }
    // With no texture at all, anisotropy is never allowed.
    EXPECT_FALSE(Device().IsAnisotropicAllowed(RS::FILTER_LINEAR, nullptr));
}

TEST_F(TextureStagesTest, SyncPutsHandConfiguredStagesBack) {
    // Two stages, with the swap tables and the indirect stages reset as well.
    Device().SyncTextureStates(2, true, true);
    EXPECT_EQ(CountOf(GXCall::SetTevKColorSel, {0, GX_TEV_KCSEL_K0}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevKColorSel, {1, GX_TEV_KCSEL_K0 + 1}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevKAlphaSel, {1, GX_TEV_KASEL_K0_A + 1}), 1u) << Log();
    // Each stage's colour register is set to opaque white.
    EXPECT_EQ(CountOf(GXCall::SetTevColor, {GX_TEVREG0, 0xFFFFFFFF}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevColor, {GX_TEVREG1, 0xFFFFFFFF}), 1u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevColor), 2u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevSwapMode), 2u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevSwapModeTable, {GX_TEV_SWAP2, GX_CH_GREEN, GX_CH_GREEN, GX_CH_GREEN, GX_CH_ALPHA}),
              1u)
        << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevDirect), 2u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetNumIndStages, {0}), 1u) << Log();
    // Four indirect scale calls go out, one per indirect stage, although only two TEV stages were
    // synced.
    EXPECT_EQ(CountOf(GXCall::SetIndTexCoordScale), 4u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetIndTexCoordScale, {GX_INDTEXSTAGE3, GX_ITS_1, GX_ITS_1}), 1u) << Log();
    // Then the two stages' combiner and coordinate states again.
    EXPECT_EQ(CountOf(GXCall::SetTevKColor), 2u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevColorIn), 2u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTexCoordGen2), 2u) << Log();
    // The stage count then comes from the walk over the default states, which gives one stage.
    EXPECT_EQ(CountOf(GXCall::SetNumTevStages, {1}), 1u) << Log();
    Flush();
    // The sync leaves no group flagged, so the next flush has nothing to send.
    EXPECT_EQ(GXRecorder::Count(), 0u) << Log();

    // Only four stages have constant colours and three have colour registers to whiten;
    // swap tables and indirect stages are left alone unless asked for.
    GXRecorder::Clear();
    Device().SyncTextureStates(6, false, false);
    // Six stages were asked for, but only four constant colour selections are sent.
    EXPECT_EQ(CountOf(GXCall::SetTevKColorSel), 4u) << Log();
    // Only three registers are whitened, fewer than the six stages asked for.
    EXPECT_EQ(CountOf(GXCall::SetTevColor), 3u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevSwapMode) + CountOf(GXCall::SetTevSwapModeTable), 0u) << Log();
    EXPECT_EQ(CountOf(GXCall::SetTevDirect) + CountOf(GXCall::SetNumIndStages), 0u) << Log();
    // Every synced stage still gets its coordinate generator.
    EXPECT_EQ(CountOf(GXCall::SetTexCoordGen2), 6u) << Log();
}

}  // namespace

namespace {

// After a sync the texture matrices of the synced stages go again with the next matrix flush;
// those of the other stages stay as they are.
TEST_F(TextureStagesTest, SyncSendsTheTextureMatricesOfItsStagesAgain) {
    // Stages 1 and 2 use transform 1, so each has a texture matrix of its own.
    StatesCache::Set(RS::COMBINER_TRANSFORM, 1, 1);
    StatesCache::Set(RS::COMBINER_TRANSFORM, 1, 2);
    Flush();
    Device().FlushTextureMatrices();
    GXRecorder::Clear();
    // A second matrix flush with nothing changed sends no matrices.
    Device().FlushTextureMatrices();
    EXPECT_EQ(CountOf(GXCall::LoadTexMtxImm), 0u) << Log();

    // Only stages 0 and 1 are synced, so of the two matrices in use only stage 1's is sent again.
    Device().SyncTextureStates(2, false, false);
    GXRecorder::Clear();
    Device().FlushTextureMatrices();
    ASSERT_EQ(CountOf(GXCall::LoadTexMtxImm), 1u) << Log();
    const auto args = GXRecorder::ArgsAt(0);
    ASSERT_GE(args.size(), 2u);
    // The last two arguments are the matrix id, TEXMTX0+3 for stage 1's matrix, and the matrix
    // type.
    EXPECT_EQ(args[args.size() - 2].Int(), GX_TEXMTX0 + 3) << Log();
    EXPECT_EQ(args[args.size() - 1].Int(), GX_MTX2x4) << Log();
}

}  // namespace
