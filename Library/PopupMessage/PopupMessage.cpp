/*
 * Holds one popup's state in static fixed-size buffers and carries out its answer. DisplayMessage
 * fills the state through Initialize and then shows the menu. The menu logic later calls OnOk or
 * OnCancel, which set the result, run the named action, notify the callback and clear the texts
 * through CleanUp.
 */
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/PopupMessage/PopupMessageCallback.h"

#include <cstdio>
#include <cstring>

void PopupMessage::Store(char* target, unsigned int size, const char* text) {
    // snprintf cuts text longer than size - 1 and always terminates it; a null text stores an
    // empty string.
    std::snprintf(target, size, "%s", text != nullptr ? text : "");
}

void PopupMessage::DisplayMessage(const String& message, Type type, int _defaultButton, const String& messageOnOk,
                                  const String& messageOnCancel) {
    Initialize(message, String(""), type, messageOnOk, messageOnCancel, nullptr);
    // Set after Initialize, which resets it to 0.
    defaultButton = _defaultButton;
    MenuManager::Instance()->ShowMenu(MENU_NAME, 0, false);
}

void PopupMessage::Initialize(const String& message, const String& header, Type type,
                              const String& _popupMessageOnOk, const String& _popupMessageOnCancel,
                              PopupMessageCallback* _callbackObj) {
    Store(popupMessage, TEXT_SIZE, message.c_str());
    Store(popupHeader, TEXT_SIZE, header.c_str());
    popupType = type;
    Store(popupMessageOnOk, NAME_SIZE, _popupMessageOnOk.c_str());
    Store(popupMessageOnCancel, NAME_SIZE, _popupMessageOnCancel.c_str());
    callbackObj = _callbackObj;
    popupResult = RESULT_NONE_YET;
    defaultButton = 0;
    showHelper = true;
    popupMessageShown = true;
}

void PopupMessage::OnOk() {
    popupResult = popupType == TYPE_YESNO ? RESULT_YES : RESULT_OK;
    // The action's name is copied first: the action may raise a box of its own.
    char action[NAME_SIZE];
    Store(action, NAME_SIZE, popupMessageOnOk);
    // The callback is taken before SendMessage too, since a box raised by the action replaces
    // callbackObj through Initialize.
    PopupMessageCallback* const callback = callbackObj;
    SendMessage(action);
    if (callback != nullptr) {
        callback->OnPopupClosed();
    }
    CleanUp();
}

void PopupMessage::OnCancel() {
    popupResult = popupType == TYPE_YESNO ? RESULT_NO : RESULT_CANCEL;
    char action[NAME_SIZE];
    Store(action, NAME_SIZE, popupMessageOnCancel);
    PopupMessageCallback* const callback = callbackObj;
    SendMessage(action);
    if (callback != nullptr) {
        callback->OnPopupClosed();
    }
    CleanUp();
}

void PopupMessage::SendMessage(const char* message) {
    // Only the exact name DeleteProfile acts; any other name, the empty one included, returns at
    // once.
    if (message == nullptr || std::strcmp(message, DELETE_PROFILE) != 0) {
        return;
    }
    // Without the save storage there is nothing to delete and nothing that failed.
    if (profileDeleter != nullptr && !profileDeleter()) {
        MenuManager::Instance()->ShowMenu(FILE_SYSTEM_ERROR_MENU, 0, false);
    }
}

void PopupMessage::CleanUp() {
    popupMessage[0] = '\0';
    popupHeader[0] = '\0';
    popupMessageOnOk[0] = '\0';
    popupMessageOnCancel[0] = '\0';
    // popupType, popupResult and callbackObj are left as they are, so the answer can still be read
    // after the box closes.
    popupMessageShown = false;
}
