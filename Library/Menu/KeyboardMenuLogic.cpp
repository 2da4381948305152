#include "Library/Menu/KeyboardMenuLogic.h"

#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"

namespace {

// The keyboard whose key the item is; null for every other item. The keys carry their keyboard
// as user data, but any item may carry anything there, so the key is looked up first.
MenuKeyboard* KeyboardOf(MenuItem* sender) {
    if (sender == nullptr) {
        return nullptr;
    }
    MenuKeyboard* const keyboard = dynamic_cast<MenuKeyboard*>(sender->GetParent());
    if (keyboard == nullptr || keyboard->GetCurrentLineAndIndex(sender) == nullptr || sender->userData != keyboard) {
        return nullptr;
    }
    return keyboard;
}

}  // namespace

void KeyboardMenuLogic::Register() {
    RegisterLogicClass<KeyboardMenuLogic>();
}

int KeyboardMenuLogic::OnMenuMessage(int message, void* data) {
    if (message != MessageServer::Instance()->GetMessageId(CLICK_MESSAGE) || data == nullptr) {
        return 0;
    }
    const MenuMessage* const menuMessage = static_cast<const MenuMessage*>(data);
    MenuKeyboard* const keyboard = KeyboardOf(menuMessage->sender);
    if (keyboard == nullptr) {
        return 0;
    }
    bool parsed = false;
    const int id = String(menuMessage->data).ParseInt(&parsed);
    if (parsed && id >= 0) {
        keyboard->OnButtonPressed(static_cast<unsigned int>(id));
    }
    return 1;
}
