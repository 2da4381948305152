/*
 * The C entry points of the home-button menu. Each one forwards to the single HbmMenu that
 * HbmMenu::Get returns, drawing goes through hbm::DrawMenu, and the sound calls do nothing.
 */
#include "Console/hbm/HBM.h"

#include "Console/hbm/HbmDraw.h"
#include "Console/hbm/HbmMenu.h"

using hbm::HbmMenu;

void HBMCreate(const HBMDataInfo* info) {
    // A null info leaves the menu as it was.
    if (info != nullptr) {
        HbmMenu::Get().Create(*info);
    }
}

void HBMDelete() {
    HbmMenu::Get().Delete();
}

void HBMInit() {
    HbmMenu::Get().Open();
}

void HBMSetAdjustFlag(BOOL flag) {
    // Any nonzero BOOL counts as set.
    HbmMenu::Get().SetAdjust(flag != FALSE);
}

HBMSelectBtnNum HBMCalc(const HBMControllerData* controllers) {
    return HbmMenu::Get().Calc(controllers);
}

HBMSelectBtnNum HBMGetSelectBtnNum() {
    return HbmMenu::Get().GetSelection();
}

void HBMStartBlackOut() {
    HbmMenu::Get().StartBlackOut();
}

void HBMDraw() {
    hbm::DrawMenu(HbmMenu::Get());
}

// The stand-in makes no sound: the menu's sounds come from the library's data files.
void HBMCreateSound(void* /*soundData*/, void* /*memory*/, u32 /*size*/) {}

void HBMDeleteSound() {}

void HBMUpdateSound() {}

void HBMSetLabels(const HBMLabels* labels) {
    // Null labels become a default HBMLabels, whose null texts keep the English ones.
    HbmMenu::Get().SetLabels(labels != nullptr ? *labels : HBMLabels{});
}

void HBMSetFont(const OSFontHeader* font) {
    HbmMenu::Get().SetFont(font);
}

BOOL HBMIsLayoutRefused() {
    return HbmMenu::Get().LayoutRefused() ? TRUE : FALSE;
}
