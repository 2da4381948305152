/*
 * Tests the balance-board calibration library. Each test starts and ends with WBCHostReset and
 * builds board readings from kilograms through PadBoardRawFromKg. The tests check that reads need
 * a successful calibration set-up first, that weights are raw values minus the zero point, that
 * the corrected total needs a known temperature, and that battery levels step with the raw value.
 */
#include "Console/pad/PadBoardScale.h"
#include "Console/wbc/WBC.h"

#include <gtest/gtest.h>

namespace {

class WBCTest : public testing::Test {
protected:
    void SetUp() override { WBCHostReset(); }
    void TearDown() override { WBCHostReset(); }

    // Each corner's kilograms become a raw pressure, and the temperature defaults to 25.
    static WPADBLStatus Board(f64 a, f64 b, f64 c, f64 d, s8 temp = 25) {
        WPADBLStatus status = {};
        status.press[0] = PadBoardRawFromKg(a);
        status.press[1] = PadBoardRawFromKg(b);
        status.press[2] = PadBoardRawFromKg(c);
        status.press[3] = PadBoardRawFromKg(d);
        status.temp = temp;
        return status;
    }
};

TEST_F(WBCTest, ReadsNothingBeforeTheCalibrationSetUp) {
    WPADBLStatus status = Board(20, 20, 20, 20);
    f64 weight[4] = {};
    EXPECT_EQ(WBCGetCalibrationStatus(), 0);
    // Before set-up, a read fails with -1 and leaves the weights alone.
    EXPECT_EQ(WBCRead(&status, weight, 4), -1);
}

TEST_F(WBCTest, ARefusedSetUpLeavesTheLibraryNotReady) {
    WBCHostRefuseCalibration(true);
    EXPECT_LT(WBCSetupCalibration(), 0);
    EXPECT_EQ(WBCGetCalibrationStatus(), 0);
}

TEST_F(WBCTest, WeightsAreRawValuesMinusTheZeroPoint) {
    ASSERT_EQ(WBCSetupCalibration(), 0);
    WPADBLStatus status = Board(20, 10, 5, 0);
    f64 weight[4] = {};
    // This load reads as 1; the light load below reads as 0.
    EXPECT_EQ(WBCRead(&status, weight, 4), 1);
    EXPECT_DOUBLE_EQ(weight[0], 20.0);
    EXPECT_DOUBLE_EQ(weight[3], 0.0);
    // Raising corner 0's zero point by 100 raw units takes 1 kg off its weight (20 to 19), so here
    // 100 raw units are 1 kg.
    const f64 zero[4] = {PAD_BOARD_RAW_EMPTY + 100.0, PAD_BOARD_RAW_EMPTY, PAD_BOARD_RAW_EMPTY, PAD_BOARD_RAW_EMPTY};
    WBCSetZEROPoint(zero, 4);
    WBCRead(&status, weight, 4);
    EXPECT_DOUBLE_EQ(weight[0], 19.0);
    WPADBLStatus empty = Board(1, 1, 1, 0);
    EXPECT_EQ(WBCRead(&empty, weight, 4), 0);
}

TEST_F(WBCTest, TheTotalNeedsAKnownTemperature) {
    ASSERT_EQ(WBCSetupCalibration(), 0);
    f64 corrected = 0.0;
    // A temperature of 127 counts as unknown, and the total is refused.
    WPADBLStatus cold = Board(20, 20, 20, 20, 127);
    EXPECT_EQ(WBCGetTGCWeight(80.0, &corrected, &cold), WBC_ERROR_NEED_TEMPERATURE);
    WPADBLStatus room = Board(20, 20, 20, 20, 25);
    EXPECT_EQ(WBCGetTGCWeight(80.0, &corrected, &room), WBC_ERROR_NONE);
    EXPECT_DOUBLE_EQ(corrected, 80.0);
    // A forced result overrides the computed one, even at a known temperature.
    WBCHostForceTGCResult(WBC_ERROR_NOT_READY);
    EXPECT_EQ(WBCGetTGCWeight(80.0, &corrected, &room), WBC_ERROR_NOT_READY);
}

TEST_F(WBCTest, BatteryLevelsRiseWithTheRawValue) {
    const struct {
        u8 raw;
        u8 level;
    } cases[] = {{0, 0}, {109, 0}, {110, 1}, {119, 1}, {120, 2}, {130, 3}, {140, 4}, {255, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(WBCGetBatteryLevel(c.raw), c.level) << int(c.raw);
    }
}

}  // namespace
