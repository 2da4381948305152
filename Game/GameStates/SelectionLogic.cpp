/*
 * Maps selection messages to the footer of the front menu: the message's decimal parameter, added
 * to a base text ID, picks the stage or tournament description written into the footer variable.
 * "ClearFooter" empties the footer, and "SelectEvent" first turns the event into a stage through
 * the competition source. Any other message goes to the main program and is reported unhandled.
 */
#include "Game/GameStates/SelectionLogic.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/Text/TextManager.h"

#include <cstdlib>

namespace {

// The id is looked up by name from the message server on every call.
bool IsSelectionMessage(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

// The message's parameter as a decimal number; 0 without one.
int Parameter(const void* data) {
    const MenuMessage* const message = static_cast<const MenuMessage*>(data);
    // atoi also gives 0 for text that is not a number, so such a parameter picks the first
    // description; "3" gives 3.
    return message != nullptr && message->data != nullptr ? std::atoi(message->data) : 0;
}

}  // namespace

void SelectionLogic::Register() {
    RegisterLogicClass<SelectionLogic>();
}

void SelectionLogic::SetFooter(const char* text) {
    // Without a front menu the text is dropped.
    if (Menu* const front = MenuManager::Instance()->GetFrontMenu()) {
        front->SetVariable(FOOTER, text);
    }
}

void SelectionLogic::SetFooterText(int id) {
    SetFooter(TextManager::Instance()->GetText(id, 0));
}

int SelectionLogic::OnMenuMessage(int message, void* data) {
    if (IsSelectionMessage(message, "SelectStage")) {
        // Parameter "4" shows text 12314, the description of stage 4.
        SetFooterText(STAGE_TEXTS + Parameter(data));
        return 1;
    }
    if (IsSelectionMessage(message, "SelectTournament")) {
        SetFooterText(TOURNAMENT_TEXTS + Parameter(data));
        return 1;
    }
    if (IsSelectionMessage(message, "ClearFooter")) {
        SetFooter("");
        return 1;
    }
    // The event's stage within the competition the main menu shows; outside the main menu
    // there is no such competition and the footer stays as it is.
    if (IsSelectionMessage(message, "SelectEvent")) {
        if (competitionSource != nullptr) {
            const int stage = EventLogic::GetStageByCompetitionAndEvent(competitionSource(), Parameter(data));
            SetFooterText(STAGE_TEXTS + stage);
        }
        return 1;
    }
    // Forwarded after no selection message matched; 0 tells the menu the message was not handled
    // here.
    MainProgram::Instance()->OnMessage(message, data);
    return 0;
}
