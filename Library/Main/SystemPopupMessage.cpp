#include "Library/Main/SystemPopupMessage.h"

#include "Library/Main/MainProgram.h"

#include <cstdio>
#include <vector>

void SystemPopupMessage::DisplaySystemMessage(const String& message) {
    std::snprintf(text, TEXT_SIZE, "%s", message.c_str());
    const std::vector<GameState::ParamEntry> noParams;
    MainProgram::Instance()->SetErrorState(ERROR_STATE_NAME, noParams);
    systemMessageShow = true;
}

void SystemPopupMessage::HideSystemMessage() {
    const std::vector<GameState::ParamEntry> noParams;
    MainProgram::Instance()->SetErrorState(nullptr, noParams);
    systemMessageShow = false;
}
