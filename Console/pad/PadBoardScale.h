#pragma once
#include "Console/os/OSTypes.h"

// The host board's raw sensor scale: an empty sensor reads PAD_BOARD_RAW_EMPTY, and each
// kilogram on it adds PAD_BOARD_RAW_PER_KG. Sources turn weights into raw values with it,
// and the board library turns them back.
constexpr f64 PAD_BOARD_RAW_EMPTY = 1000.0;
constexpr f64 PAD_BOARD_RAW_PER_KG = 100.0;

u16 PadBoardRawFromKg(f64 kg);
