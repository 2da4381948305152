/*
 * Keeps one file-wide board state that every function below reads or changes. WBCSetupCalibration
 * must succeed before WBCRead or WBCGetTGCWeight give results. WBCSetZEROPoint replaces the
 * per-sensor zero points that readings are measured against. The host functions let tests refuse
 * set-up, force the temperature result or start over.
 */
#include "Console/wbc/WBC.h"

#include "Console/pad/PadBoardScale.h"

namespace {

struct BoardLibrary {
    bool refuse = false;
    bool ready = false;
    // Any non-zero value is returned by WBCGetTGCWeight before any of its checks, even before
    // set-up.
    s32 forcedTGC = 0;
    // Until WBCSetZEROPoint runs, each sensor is measured against the empty board's raw value.
    f64 zero[4] = {PAD_BOARD_RAW_EMPTY, PAD_BOARD_RAW_EMPTY, PAD_BOARD_RAW_EMPTY, PAD_BOARD_RAW_EMPTY};
};

BoardLibrary library;

// The corrected total drifts by this share for each degree away from the room the scale was
// made at, which is what the correction takes back out.
constexpr f64 TEMPERATURE_SHARE_PER_DEGREE = 0.0005;
constexpr s8 REFERENCE_TEMPERATURE = 25;

}  // namespace

s32 WBCSetupCalibration() {
    if (library.refuse) {
        return -1;
    }
    library.ready = true;
    return 0;
}

u8 WBCGetCalibrationStatus() {
    return library.ready ? 1 : 0;
}

s32 WBCRead(WPADBLStatus* status, f64* weight, s32 count) {
    if (!library.ready || status == nullptr || weight == nullptr) {
        return -1;
    }
    f64 total = 0.0;
    // At most four sensors are read; a count of zero or less leaves weight untouched and answers
    // 0, since the total stays 0.
    for (s32 i = 0; i < count && i < 4; ++i) {
        weight[i] = (static_cast<f64>(status->press[i]) - library.zero[i]) / PAD_BOARD_RAW_PER_KG;
        total += weight[i];
    }
    return total >= WBC_STANDING_KG ? 1 : 0;
}

s32 WBCSetZEROPoint(const f64* zero, s32 count) {
    if (zero == nullptr) {
        return -1;
    }
    for (s32 i = 0; i < count && i < 4; ++i) {
        library.zero[i] = zero[i];
    }
    return 0;
}

s32 WBCGetTGCWeight(f64 total, f64* corrected, const WPADBLStatus* status) {
    if (library.forcedTGC != 0) {
        return library.forcedTGC;
    }
    if (!library.ready) {
        return WBC_ERROR_NOT_READY;
    }
    if (status == nullptr || status->temp == WPAD_BL_TEMP_UNKNOWN_HIGH || status->temp == WPAD_BL_TEMP_UNKNOWN_LOW) {
        return WBC_ERROR_NEED_TEMPERATURE;
    }
    if (total < 0.0 || corrected == nullptr) {
        return WBC_ERROR_BAD_WEIGHT;
    }
    *corrected = total * (1.0 - TEMPERATURE_SHARE_PER_DEGREE * (status->temp - REFERENCE_TEMPERATURE));
    return WBC_ERROR_NONE;
}

// For example, raw 125 gives 2, and anything below 110 gives 0.
u8 WBCGetBatteryLevel(u8 raw) {
    if (raw >= WBC_BATTERY_LEVEL_4) {
        return 4;
    }
    if (raw >= WBC_BATTERY_LEVEL_3) {
        return 3;
    }
    if (raw >= WBC_BATTERY_LEVEL_2) {
        return 2;
    }
    return raw >= WBC_BATTERY_LEVEL_1 ? 1 : 0;
}

void WBCHostRefuseCalibration(bool refuse) {
    library.refuse = refuse;
}

void WBCHostForceTGCResult(s32 result) {
    library.forcedTGC = result;
}

void WBCHostReset() {
    // Brings back the default fields: not ready, not refusing, no forced result and empty-board
    // zero points.
    library = BoardLibrary();
}
