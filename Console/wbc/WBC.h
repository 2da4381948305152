#pragma once
#include "Console/os/OSTypes.h"
#include "Console/pad/WPAD.h"

// The board library: turns the board's raw sensor values into kilograms against a zero point,
// corrects the total for temperature and grades the battery. The host board's scale is that of
// Console/pad/PadBoardScale.h.

// A total below this many kilograms reads as nobody on the board.
constexpr f64 WBC_STANDING_KG = 5.0;

constexpr s32 WBC_ERROR_NONE = 0;
constexpr s32 WBC_ERROR_BAD_WEIGHT = -2;
constexpr s32 WBC_ERROR_NEED_TEMPERATURE = -3;
constexpr s32 WBC_ERROR_NOT_READY = -4;

// Raw battery values at which each level begins (level 1 from the first, 4 from the last).
constexpr u8 WBC_BATTERY_LEVEL_1 = 110;
constexpr u8 WBC_BATTERY_LEVEL_2 = 120;
constexpr u8 WBC_BATTERY_LEVEL_3 = 130;
constexpr u8 WBC_BATTERY_LEVEL_4 = 140;

// 0 on success, negative when the board library refuses (see WBCHostRefuseCalibration).
s32 WBCSetupCalibration();
// Non-zero once the set-up succeeded.
u8 WBCGetCalibrationStatus();
// The sensors' weights in kilograms, raw value minus zero point; 1 when someone stands on the
// board (the total reaches WBC_STANDING_KG), 0 when not, -1 before the calibration set-up.
s32 WBCRead(WPADBLStatus* status, f64* weight, s32 count);
s32 WBCSetZEROPoint(const f64* zero, s32 count);
// The total corrected for the board's temperature; 0 or one of the WBC_ERROR codes.
s32 WBCGetTGCWeight(f64 total, f64* corrected, const WPADBLStatus* status);
// 0 (empty) to 4 (full).
u8 WBCGetBatteryLevel(u8 raw);

// Host controls for tests: whether the next set-ups are refused, and a result that
// WBCGetTGCWeight answers in place of its own (0: its own).
void WBCHostRefuseCalibration(bool refuse);
void WBCHostForceTGCResult(s32 result);
// Back to a fresh program.
void WBCHostReset();
