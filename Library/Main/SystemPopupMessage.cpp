/*
 * Shows and hides the system message box through static state that every call shares.
 * DisplaySystemMessage stores the text with Initialize and opens the menu. InitSystemPopupMessage
 * then sets the error state and fills the menu's variables and buttons. HideSystemMessage takes
 * the OK path: HandleOk closes the menu, OnOk records the result, sends the stored OK message if
 * there is one and tells the callback, and the error state is cleared. The texts live in fixed
 * char arrays and are cut to their size when stored.
 */
#include "Library/Main/SystemPopupMessage.h"

#include "Library/Main/MainProgram.h"
#include "Library/Main/SystemPopupMessageCallback.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"

#include <cstdio>
#include <vector>

namespace {

// Copies at most size - 1 characters and always ends the copy with a terminator; a null value is
// stored as an empty string.
void Store(char* target, unsigned int size, const char* value) {
    std::snprintf(target, size, "%s", value != nullptr ? value : "");
}

// The button is both hidden and disabled; a menu without an item of that name is left as it is.
void HideButton(Menu& menu, const char* name) {
    if (MenuItem* const button = menu.GetItem(name)) {
        button->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
        button->SetBoolState(MenuItem::STATE_ENABLED, false, true);
    }
}

void SetText(Menu& menu, const char* variable, int id) {
    menu.SetVariable(variable, TextManager::Instance()->GetText(id, 0));
}

}  // namespace

void SystemPopupMessage::DisplaySystemMessage(const String& message) {
    LoadDataFile();
    // Initialize overwrites popupType with TYPE_NOTHING so that the menu is built without buttons.
    // The earlier type is restored afterwards so that OnOk answers by it, YES for a yes/no box.
    const Type kept = popupType;
    // The current callback is passed back in, so showing the system message keeps whatever
    // callback was set.
    Initialize(message, TYPE_NOTHING, String(""), String(""), callbackObj);
    // The menu is opened first; InitSystemPopupMessage then looks it up by the same name and fills
    // it.
    MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
    InitSystemPopupMessage();
    popupType = kept;
    systemMessageShow = true;
}

void SystemPopupMessage::HideSystemMessage() {
    // Closes the menu, answers as OK, notifies the callback and clears the error state, in that
    // order.
    HandleOk();
    systemMessageShow = false;
}

void SystemPopupMessage::InitSystemPopupMessage() {
    const std::vector<GameState::ParamEntry> noParams;
    // The error state is entered even when the menu cannot be found below.
    MainProgram::Instance()->SetErrorState(ERROR_STATE_NAME, noParams);
    Menu* const menu = MenuManager::Instance()->GetMenu(MENU_NAME, false);
    // A disc without the menu still halts the game until the condition clears.
    if (menu == nullptr) {
        return;
    }
    menu->SetVariable("%message%", text);
    switch (popupType) {
        case TYPE_OKONLY:
            SetText(*menu, "%ok%", TEXT_OK);
            HideButton(*menu, "cancelButton");
            break;
        case TYPE_OKCANCEL:
            SetText(*menu, "%ok%", TEXT_OK);
            SetText(*menu, "%cancel%", TEXT_CANCEL);
            break;
        case TYPE_YESNO:
            SetText(*menu, "%ok%", TEXT_YES);
            SetText(*menu, "%cancel%", TEXT_NO);
            break;
        case TYPE_NOTHING:
            // No buttons at all, so the OK path is taken only through HideSystemMessage or
            // HandleOk.
            HideButton(*menu, "cancelButton");
            HideButton(*menu, "okButton");
            // Deselects all, so that nothing in the menu is left selected once both buttons are
            // hidden.
            menu->DeselectAll();
            break;
    }
}

void SystemPopupMessage::HandleOk() {
    // The menu closes before OnOk runs; by the end of OnOk, CleanUp has emptied the stored texts.
    MenuManager::Instance()->CloseMenu(MENU_NAME, CLOSE_FLAGS, false);
    OnOk();
    const std::vector<GameState::ParamEntry> noParams;
    // A null state name leaves the error state that InitSystemPopupMessage set.
    MainProgram::Instance()->SetErrorState(nullptr, noParams);
}

void SystemPopupMessage::Initialize(const String& message, Type type, const String& _systemPopupMessageOnOk,
                                    const String& _systemPopupMessageOnCancel,
                                    SystemPopupMessageCallback* _callbackObj) {
    Store(text, TEXT_SIZE, message.c_str());
    popupType = type;
    Store(messageOnOk, NAME_SIZE, _systemPopupMessageOnOk.c_str());
    Store(messageOnCancel, NAME_SIZE, _systemPopupMessageOnCancel.c_str());
    callbackObj = _callbackObj;
    // The result stays RESULT_NONE_YET until OnOk answers the box.
    popupResult = PopupMessage::RESULT_NONE_YET;
}

void SystemPopupMessage::OnOk() {
    popupResult = popupType == TYPE_YESNO ? PopupMessage::RESULT_YES : PopupMessage::RESULT_OK;
    // An empty name sends nothing; DisplaySystemMessage always stores an empty OK message.
    if (messageOnOk[0] != '\0') {
        MessageServer* const server = MessageServer::Instance();
        // The stored name is turned into a message id, and the message goes to the menu manager.
        server->SendMessage(MenuManager::Instance(), server->GetMessageId(messageOnOk), nullptr);
    }
    if (callbackObj != nullptr) {
        callbackObj->OnPopupClosed();
    }
    // The texts are emptied only after the callback, so the callback can still read them through
    // GetText and GetMessageOnOk.
    CleanUp();
}

void SystemPopupMessage::CleanUp() {
    text[0] = '\0';
    messageOnOk[0] = '\0';
    messageOnCancel[0] = '\0';
}
