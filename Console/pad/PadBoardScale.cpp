/*
 * Turns kilograms into a raw sensor value, clamped to 0..65535, rounded.
 */
#include "Console/pad/PadBoardScale.h"

u16 PadBoardRawFromKg(f64 kg) {
    const f64 raw = PAD_BOARD_RAW_EMPTY + kg * PAD_BOARD_RAW_PER_KG;
    if (raw <= 0.0) {
        return 0;
    }
    return raw >= 65535.0 ? 65535 : static_cast<u16>(raw + 0.5);
}
