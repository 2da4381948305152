/*
 * Tests the GX call recorder: while it is switched on, the caller's GX calls are logged in order,
 * each with its call and typed arguments, and the tests read the log back through Count, Matches,
 * Describe and ArgsAt. The fixture empties the log before each test, and afterwards switches
 * recording off and empties it again, so no test sees another's records.
 */
#include "HeadlessGXTest.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXTexObj.h"

#include <gtest/gtest.h>

namespace {

class GXRecorderTest : public HeadlessGXTest {
protected:
    void SetUp() override {
        HeadlessGXTest::SetUp();
        GXRecorder::Clear();
    }
    void TearDown() override {
        // Switched off here too, so a test that stops early still leaves recording off for the
        // next one.
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
    }

    // On a mismatch the message shows the record as it stands, through Describe, next to the name
    // of the expected call.
    static void ExpectRecord(size_t index, GXCall call, std::initializer_list<GXRecordArg> args) {
        EXPECT_TRUE(GXRecorder::Matches(index, call, args))
            << "record " << index << " is " << GXRecorder::Describe(index) << ", expected "
            << GXRecorder::Name(call);
    }
};

TEST_F(GXRecorderTest, RecordsEachCallInOrderWithItsArguments) {
    // Values 1 to 12 row by row, so record 3 shows the matrix flattened in row order, followed by
    // the matrix ID.
    const f32 matrix[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    GXTexObj texture;
    GXRecorder::SetOn(true);
    GXSetCullMode(GX_CULL_BACK);
    GXSetViewport(0, 0, 640, 480, 0, 1);
    // Record 2 holds the colour as one packed value with r in the top byte: {0x12, 0x34, 0x56,
    // 0x78} is recorded as 0x12345678.
    GXSetTevKColor(GX_KCOLOR1, {0x12, 0x34, 0x56, 0x78});
    GXLoadPosMtxImm(matrix, GX_PNMTX0);
    // Calls the library makes on the caller's behalf are not the caller's: one record each.
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXInitTexObj(&texture, nullptr, 8, 8, GX_TF_I8, GX_CLAMP, GX_REPEAT, GX_FALSE);
    GXInitTexObjCI(&texture, nullptr, 8, 8, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, 3);
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_S16, 4);
    GXRecorder::SetOn(false);

    ASSERT_EQ(GXRecorder::Count(), 9u);
    ExpectRecord(0, GXCall::SetCullMode, {GX_CULL_BACK});
    ExpectRecord(1, GXCall::SetViewport, {0.0f, 0.0f, 640.0f, 480.0f, 0.0f, 1.0f});
    ExpectRecord(2, GXCall::SetTevKColor, {GX_KCOLOR1, 0x12345678});
    ExpectRecord(3, GXCall::LoadPosMtxImm, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f,
                                            GX_PNMTX0});
    ExpectRecord(4, GXCall::SetTexCoordGen, {GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY});
    ExpectRecord(5, GXCall::InitTexObj,
                 {&texture, static_cast<const void*>(nullptr), 8, 8, GX_TF_I8, GX_CLAMP, GX_REPEAT, GX_FALSE});
    ExpectRecord(6, GXCall::InitTexObjCI,
                 {&texture, static_cast<const void*>(nullptr), 8, 8, GX_TF_C8, GX_CLAMP, GX_CLAMP, GX_FALSE, 3});
    ExpectRecord(7, GXCall::SetVtxDesc, {GX_VA_POS, GX_DIRECT});
    ExpectRecord(8, GXCall::SetVtxAttrFmt, {GX_VTXFMT1, GX_VA_POS, GX_POS_XYZ, GX_S16, 4});
}

TEST_F(GXRecorderTest, IntegersAndFloatsOfTheSameValueDiffer) {
    GXRecorder::SetOn(true);
    GXSetZScaleOffset(1.0f, 0.0f);
    GXRecorder::SetOn(false);
    ExpectRecord(0, GXCall::SetZScaleOffset, {1.0f, 0.0f});
    EXPECT_FALSE(GXRecorder::Matches(0, GXCall::SetZScaleOffset, {1, 0}));
    EXPECT_FALSE(GXRecorder::Matches(0, GXCall::SetZScaleOffset, {1.0f}));
    // Index 1 lies past the only record, and Matches gives false for it.
    EXPECT_FALSE(GXRecorder::Matches(1, GXCall::SetZScaleOffset, {1.0f, 0.0f}));
}

TEST_F(GXRecorderTest, RecordsNothingWhileOffAndClearEmptiesTheLog) {
    // Recording starts off, so these two calls leave no record.
    GXSetCullMode(GX_CULL_NONE);
    GXSetNumTevStages(2);
    EXPECT_EQ(GXRecorder::Count(), 0u);

    GXRecorder::SetOn(true);
    GXSetNumTevStages(2);
    GXRecorder::SetOn(false);
    // Made after recording is switched off, so only the call with 2 is in the log.
    GXSetNumTevStages(3);
    ASSERT_EQ(GXRecorder::Count(), 1u);
    ExpectRecord(0, GXCall::SetNumTevStages, {2});

    GXRecorder::Clear();
    EXPECT_EQ(GXRecorder::Count(), 0u);
    // Once the log is empty, ArgsAt gives an empty list for index 0.
    EXPECT_TRUE(GXRecorder::ArgsAt(0).empty());
}

}  // namespace
