#pragma once
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Library/Util/String.h"

class SystemPopupMessageCallback;

// The system's own message (a remote missing, the balance board's battery, ...) shown in the
// menu "SystemMessage" over a halted game: while it is up the program runs the error state
// "SystemMessageState", which updates only the menus. The program raises it when one of its
// system conditions comes up and hides it once none is left; the box shows no buttons.
class SystemPopupMessage {
public:
    static constexpr const char* MENU_NAME = "SystemMessage";
    static constexpr const char* ERROR_STATE_NAME = "SystemMessageState";
    // The texts of the buttons: OK, cancel, yes, no; the popup boxes' own captions. (The ids from
    // 71000 on are the predefined characters' names: captions there showed as a player's name.)
    static constexpr int TEXT_OK = PopupMessageMenuLogic::TEXT_OK;
    static constexpr int TEXT_CANCEL = PopupMessageMenuLogic::TEXT_CANCEL;
    static constexpr int TEXT_YES = PopupMessageMenuLogic::TEXT_YES;
    static constexpr int TEXT_NO = PopupMessageMenuLogic::TEXT_NO;
    // Closes straight into the hide effect.
    static constexpr int CLOSE_FLAGS = 4;

    enum Type : int { TYPE_OKONLY = 0, TYPE_OKCANCEL = 1, TYPE_YESNO = 2, TYPE_NOTHING = 3 };

    // Shows the message without buttons (a second call replaces the text of the first) and
    // sets the error state; the kept type is the one OnOk answers by later.
    static void DisplaySystemMessage(const String& message);
    // Confirms the box as if OK was chosen: the menu closes and the error state goes.
    static void HideSystemMessage();
    // Sets the error state and fills the menu: the message and the buttons of the type.
    static void InitSystemPopupMessage();
    static void HandleOk();
    static void Initialize(const String& message, Type type, const String& _systemPopupMessageOnOk,
                           const String& _systemPopupMessageOnCancel, SystemPopupMessageCallback* _callbackObj);
    // YES for a yes/no box, else OK; the OK message goes to the menu manager without data.
    static void OnOk();
    // Empties the texts; the box stays shown.
    static void CleanUp();
    // Nothing to load: the texts come from the text database.
    static void LoadDataFile() {}

    static const char* GetText() { return text; }
    static const char* GetMessageOnOk() { return messageOnOk; }

    static inline Type popupType = TYPE_OKONLY;
    static inline PopupMessage::Result popupResult = PopupMessage::RESULT_NONE_YET;
    static inline SystemPopupMessageCallback* callbackObj = nullptr;
    // True while a system message is on screen.
    static inline bool systemMessageShow = false;

private:
    // Plain storage: it outlives every heap, whatever the order of the program's exit.
    static constexpr unsigned int TEXT_SIZE = 512;
    static constexpr unsigned int NAME_SIZE = 64;
    static inline char text[TEXT_SIZE] = {};
    static inline char messageOnOk[NAME_SIZE] = {};
    static inline char messageOnCancel[NAME_SIZE] = {};
};
