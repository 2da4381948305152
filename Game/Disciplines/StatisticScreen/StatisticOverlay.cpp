/*
 * Loads the ranking overlay menu on construction and unloads it on destruction; it starts hidden,
 * with the exit button carrying the default text. Every method first checks through
 * OverlayMenu::StillLoaded that the menu is still loaded and does nothing if it is not. LoadedMenu
 * stores what StillLoaded returns back into menu, so later calls see null once the menu is gone.
 */
#include "Game/Disciplines/StatisticScreen/StatisticOverlay.h"
#include "Game/Disciplines/OverlayMenu.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"

StatisticOverlay::StatisticOverlay() {
    menu = MenuManager::Instance()->LoadMenu(MENU_NAME, false);
    Show(false);
    SetButtonLabel(String(TextManager::Instance()->GetText(DEFAULT_LABEL_TEXT, 0)));
}

StatisticOverlay::~StatisticOverlay() {
    OverlayMenu::Unload(menu, MENU_NAME);
}

Menu* StatisticOverlay::LoadedMenu() {
    menu = OverlayMenu::StillLoaded(menu, MENU_NAME);
    return menu;
}

void StatisticOverlay::Show(bool _flag) {
    Menu* const shown = LoadedMenu();
    if (shown == nullptr) {
        return;
    }
    OverlayMenu::Display(shown, MENU_NAME, _flag);
    OverlayMenu::SetVisible(shown, "Background", _flag);
    // Showing and hiding both leave the buttons taking input, so a pause must be set again after
    // any Show.
    shown->pauseInputs = false;
}

bool StatisticOverlay::IsShown() const {
    return OverlayMenu::StillLoaded(menu, MENU_NAME) != nullptr && menu->menuVisible;
}

void StatisticOverlay::SetButtonLabel(String label) {
    // The label changes only when the exit item is a button that has a caption.
    MenuButton* const button = LoadedMenu() != nullptr ? dynamic_cast<MenuButton*>(menu->GetItem(EXIT_BUTTON)) : nullptr;
    if (button != nullptr && button->GetCaption() != nullptr) {
        button->GetCaption()->text = label;
    }
}

void StatisticOverlay::PauseInputs(bool pause) {
    if (LoadedMenu() != nullptr) {
        menu->pauseInputs = pause;
    }
}
