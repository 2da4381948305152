#pragma once
#include "Console/os/OSTypes.h"

// The console's system configuration, answered from a host record the program sets at start.

constexpr u8 SC_LANG_ENGLISH = 1;
constexpr u8 SC_LANG_GERMAN = 2;
constexpr u8 SC_LANG_FRENCH = 3;
constexpr u8 SC_LANG_SPANISH = 4;
constexpr u8 SC_LANG_ITALIAN = 5;
constexpr u8 SC_LANG_DUTCH = 6;

constexpr u8 SC_ASPECT_RATIO_4x3 = 0;
constexpr u8 SC_ASPECT_RATIO_16x9 = 1;

constexpr u32 SC_STATUS_READY = 0;

struct SCHostSettings {
    u8 language = SC_LANG_ENGLISH;
    u8 aspectRatio = SC_ASPECT_RATIO_16x9;
    u8 progressiveMode = 0;
};

void SCSetHostSettings(const SCHostSettings& settings);
const SCHostSettings& SCGetHostSettings();

// A language outside English to Dutch answers English, the game's fallback.
u8 SCGetLanguage();
// 0 4:3, 1 16:9; anything else answers 4:3.
u8 SCGetAspectRatio();
// 1 when progressive scan is chosen.
u8 SCGetProgressiveMode();
// The configuration is read at once on this host, so always ready.
u32 SCCheckStatus();
