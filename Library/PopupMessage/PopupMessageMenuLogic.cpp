/*
 * Drives the popup menu. On InitPopupMessage it fills the menu's variables and buttons from
 * PopupMessage's static state. On the OK or cancel messages it closes the menu and then passes the
 * answer to PopupMessage. Captions come from the text manager by id, and the box's type decides
 * which buttons stay visible and where OK sits.
 */
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Text/TextManager.h"

namespace {

void HideButton(Menu& menu, const char* name) {
    // A menu layout without the named item is left unchanged.
    if (MenuItem* const item = menu.GetItem(name)) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
        item->SetBoolState(MenuItem::STATE_ENABLED, false, true);
    }
}

// The OK button alone, in the middle.
void OkAlone(Menu& menu) {
    if (MenuItem* const ok = menu.GetItem("okButton")) {
        // Centering OK matters only because cancel is hidden beside it.
        ok->alignment.leftAlign = Align2d::COORD_ALIGN_CENTER;
    }
    HideButton(menu, "cancelButton");
}

void SetText(Menu& menu, const char* variable, int id) {
    menu.SetVariable(variable, TextManager::Instance()->GetText(id, 0));
}

bool Is(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

}  // namespace

void PopupMessageMenuLogic::Register() {
    RegisterLogicClass<PopupMessageMenuLogic>();
}

void PopupMessageMenuLogic::Fill(Menu& menu) {
    menu.allowRumble = false;
    // Initialize sets showHelper to true, so the helper group is hidden only when something clears
    // the flag after Initialize.
    if (!PopupMessage::showHelper) {
        if (MenuItem* const helper = menu.GetItem("HelperGroup")) {
            helper->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
            helper->SetBoolState(MenuItem::STATE_ENABLED, false, true);
        }
    }
    menu.SetVariable("%message%", PopupMessage::GetMessage());
    menu.SetVariable("%header%", PopupMessage::GetHeader());
    switch (PopupMessage::popupType) {
        case PopupMessage::TYPE_OKONLY:
            SetText(menu, "%ok%", TEXT_OK);
            OkAlone(menu);
            break;
        case PopupMessage::TYPE_OKCANCEL:
            SetText(menu, "%ok%", TEXT_OK);
            SetText(menu, "%cancel%", TEXT_CANCEL);
            break;
        case PopupMessage::TYPE_YESNO:
            SetText(menu, "%ok%", TEXT_YES);
            SetText(menu, "%cancel%", TEXT_NO);
            break;
        case PopupMessage::TYPE_DELETE_PROFILE:
            SetText(menu, "%ok%", TEXT_DELETE);
            OkAlone(menu);
            break;
        case PopupMessage::TYPE_NOTHING:
            HideButton(menu, "okButton");
            HideButton(menu, "cancelButton");
            menu.DeselectAll();
            break;
    }
}

int PopupMessageMenuLogic::OnMenuMessage(int message, void*) {
    MenuManager* const menus = MenuManager::Instance();
    // The menu may be missing: the branches that fill or select check for null, while OK and
    // cancel still answer without it.
    Menu* const menu = menus->GetMenu(PopupMessage::MENU_NAME, false);
    if (Is(message, "InitPopupMessage")) {
        if (menu != nullptr) {
            Fill(*menu);
        }
        return 1;
    }
    if (Is(message, "OnSelectButton")) {
        // The cancel button is hidden on the delete-profile box: its default is always OK.
        if (menu != nullptr) {
            Menu::NotifyListeners(menu->GetRootItem(), "Select okButton", nullptr);
        }
        return 1;
    }
    if (Is(message, "OkPopupMessage")) {
        // Closing first means a menu raised by the action, such as the file-system error box,
        // opens after this one is gone.
        menus->CloseMenu(PopupMessage::MENU_NAME, 0, false);
        PopupMessage::OnOk();
        return 1;
    }
    if (Is(message, "CancelPopupMessage")) {
        // OK-only and delete-profile boxes have no cancel button, so a cancel message is refused
        // with 0 and the box stays up.
        if (PopupMessage::popupType == PopupMessage::TYPE_OKONLY ||
            PopupMessage::popupType == PopupMessage::TYPE_DELETE_PROFILE) {
            return 0;
        }
        menus->CloseMenu(PopupMessage::MENU_NAME, 0, false);
        PopupMessage::OnCancel();
        return 1;
    }
    // 0 tells the caller this logic did not handle the message.
    return 0;
}
