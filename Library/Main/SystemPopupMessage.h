#pragma once
#include "Library/PopupMessage/PopupMessage.h"
#include "Library/Util/String.h"

// The system's own message (a remote missing, the balance board's battery, ...) shown over a
// halted game through the error state "SystemMessageState".
class SystemPopupMessage : public PopupMessage {
public:
    static constexpr const char* MENU_NAME = "SystemMessage";
    static constexpr const char* ERROR_STATE_NAME = "SystemMessageState";

    // Prepares the popup with the text, shows its menu and sets the error state.
    static void DisplaySystemMessage(const String& text);
    // Confirms the popup as if OK was chosen: the menu closes and the error state goes.
    static void HideSystemMessage();

    static const char* GetText() { return text; }

    // True while a system message is on screen.
    static inline bool systemMessageShow = false;

private:
    // Plain storage: it outlives every heap, whatever the order of the program's exit.
    static constexpr unsigned int TEXT_SIZE = 512;
    static inline char text[TEXT_SIZE] = {};
};
