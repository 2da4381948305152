#include "Game/GameStates/SelectionLogic.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>

namespace {

bool Is(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

// The message's parameter as a decimal number; 0 without one.
int Parameter(const void* data) {
    const MenuMessage* const message = static_cast<const MenuMessage*>(data);
    return message != nullptr && message->data != nullptr ? std::atoi(message->data) : 0;
}

}  // namespace

void SelectionLogic::Register() {
    RegisterLogicClass<SelectionLogic>();
}

void SelectionLogic::SetFooter(const char* text) {
    if (Menu* const front = MenuManager::Instance()->GetFrontMenu()) {
        front->SetVariable(FOOTER, text);
    }
}

void SelectionLogic::SetFooterText(int id) {
    SetFooter(TextManager::Instance()->GetText(id, 0));
}

int SelectionLogic::OnMenuMessage(int message, void* data) {
    if (Is(message, "SelectStage")) {
        SetFooterText(STAGE_TEXTS + Parameter(data));
        return 1;
    }
    if (Is(message, "SelectTournament")) {
        SetFooterText(TOURNAMENT_TEXTS + Parameter(data));
        return 1;
    }
    if (Is(message, "ClearFooter")) {
        SetFooter("");
        return 1;
    }
    // Meant for the main menu's state, which reads its selected competition; there is no such
    // state yet, so the event's footer stays as it is.
    if (Is(message, "SelectEvent")) {
        return 1;
    }
    MainProgram::Instance()->OnMessage(message, data);
    return 0;
}
