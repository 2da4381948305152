#pragma once
#include "Console/os/OSFont.h"
#include "Console/os/OSTypes.h"
#include "Console/pad/KPAD.h"

// The console's home-button menu library. The stand-in is a menu of its own: a title and
// three buttons (back to the game, the console's menu, reset) laid out in the library's units,
// worked with the remotes' pointers and buttons (the pointer or up and down choose a button,
// A presses it, HOME goes back to the game), and drawn over whatever the caller drew, its
// look (colours and the font of its texts) from its layout archive, and without a layout that it
// can read in deep blue with the built-in font the program hands over (HBMSetFont). Of the
// other data files named in HBMDataInfo it reads none, and it makes no sound.
//
// Units: x grows to the right from -304 to 304 (-416 to 416 with the adjust flag, for 16:9),
// y grows upwards from -228 to 228; the caller's projection maps them onto the screen.

enum HBMSelectBtnNum : s32 {
    HBM_SELECT_NULL = -1,
    HBM_SELECT_HOMEBTN = 0,  // back to the game
    HBM_SELECT_BTN1 = 1,     // the console's menu
    HBM_SELECT_BTN2 = 2,     // reset
    HBM_SELECT_MAX = 3,
};

typedef s32 (*HBMSoundCallback)(s32 event, s32 num);

struct HBMDataInfo {
    void* layoutBuf = nullptr;
    void* spkSeBuf = nullptr;
    void* msgBuf = nullptr;
    void* configBuf = nullptr;
    void* mem = nullptr;
    HBMSoundCallback sound_callback = nullptr;
    s32 backFlag = 0;
    s32 region = 0;
    s32 cursor = 0;
    s32 messageFlag = 0;
    u32 configBufSize = 0;
    // Host only: the bytes of layoutBuf, against which the layout's contents are checked.
    u32 layoutBufSize = 0;
    u32 memSize = 0;
    f32 frameDelta = 1.0f;
    Vec2 adjust{1.0f, 1.0f};
    void* pAllocator = nullptr;
};

// One remote as the caller hands it over: its newest sample (null when there is no remote),
// its pointer in the sample's units (-1 to 1, y downwards) and its device type.
struct HBMKPadData {
    KPADStatus* kpad = nullptr;
    Vec2 pos{0.0f, 0.0f};
    u32 use_devtype = 0;
};

constexpr int HBM_CONTROLLERS = 4;

struct HBMControllerData {
    HBMKPadData wiiCon[HBM_CONTROLLERS];
};

// Takes the set-up record; the menu stays closed until HBMInit.
void HBMCreate(const HBMDataInfo* info);
void HBMDelete();
// Opens the menu: the first button has the focus and nothing is chosen.
void HBMInit();
// The picture is stretched to 16:9: the layout spans the wider units.
void HBMSetAdjustFlag(BOOL flag);
// One step of the open menu with the remotes; the chosen button once one is pressed (the menu
// is closed then), HBM_SELECT_NULL before. After HBMStartBlackOut the menu fades to black over
// half a second and then answers HBM_SELECT_BTN2, the way out the console takes.
HBMSelectBtnNum HBMCalc(const HBMControllerData* controllers);
HBMSelectBtnNum HBMGetSelectBtnNum();
void HBMStartBlackOut();
// Draws the open menu in the units above, straight through the graphics library.
void HBMDraw();

void HBMCreateSound(void* soundData, void* memory, u32 size);
void HBMDeleteSound();
void HBMUpdateSound();

// Host only: the texts of the menu, in the built-in font's Western encoding. A null or empty
// text keeps the English one.
struct HBMLabels {
    const char* title = nullptr;
    const char* back = nullptr;
    const char* menu = nullptr;
    const char* reset = nullptr;
};
void HBMSetLabels(const HBMLabels* labels);
// Host only: the initialised built-in font the texts are drawn with (OSInitFont's buffer,
// which must stay); without it the menu has no texts.
void HBMSetFont(const OSFontHeader* font);
// Host only: TRUE when the last HBMCreate was handed layout bytes it refused (reported; the menu
// keeps its built-in look). The menu sees only the bytes: the caller knows which file they were.
BOOL HBMIsLayoutRefused();
