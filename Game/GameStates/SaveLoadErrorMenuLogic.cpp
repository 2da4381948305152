/*
 * Drives the storage error box through two messages: its init message hides the cursors, raises
 * the save manager's error flag and fills the box's title, body and return-button variables from
 * the manager's text IDs, and its return message hands control to ReturnToDataManager. FormatBody
 * puts the error number into the body without printf-style formatting.
 */
#include "Game/GameStates/SaveLoadErrorMenuLogic.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Platform/wii/MainWii.h"
#include "Library/Text/TextManager.h"

#include <string>

namespace {

// The id is looked up by name from the message server on every call.
bool IsErrorMenuMessage(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

}  // namespace

void SaveLoadErrorMenuLogic::Register() {
    RegisterLogicClass<SaveLoadErrorMenuLogic>();
}

String SaveLoadErrorMenuLogic::FormatBody(const char* text, int number) {
    // A null text is treated as an empty body.
    std::string body = text != nullptr ? text : "";
    const std::size_t at = body.find("%d");
    // Only the first "%d" is replaced: "Code %d (%d)" with 7 gives "Code 7 (%d)".
    if (at != std::string::npos) {
        body.replace(at, 2, std::to_string(number));
    }
    return String(body.c_str());
}

void SaveLoadErrorMenuLogic::Fill() {
    Cursors::Instance()->ShowCursors(false);
    SaveGameManager* const saves = SaveGameManager::Instance();
    // The flag is set before the menu is looked up, so it holds even when the box is missing.
    saves->fileSystemError = true;
    int title = 0;
    int body = 0;
    int number = 0;
    saves->GetErrorTextIDs(title, body, number);
    Menu* const menu = MenuManager::Instance()->GetMenu(MENU_NAME, false);
    // Without the menu nothing is filled, but the cursors stay hidden and the flag stays set.
    if (menu == nullptr) {
        return;
    }
    TextManager* const texts = TextManager::Instance();
    menu->allowRumble = false;
    menu->SetVariable("%MessageBoxTitle%", texts->GetText(title, 0));
    menu->SetVariable("%MessageBoxBody%", FormatBody(texts->GetText(body, 0), number).c_str());
    menu->SetVariable("%return%", texts->GetText(TEXT_RETURN, 0));
}

int SaveLoadErrorMenuLogic::OnMenuMessage(int message, void*) {
    if (IsErrorMenuMessage(message, "InitFileSystemError")) {
        Fill();
        return 1;
    }
    if (IsErrorMenuMessage(message, "OnReturn")) {
        ReturnToDataManager();
    }
    return 0;
}
