/*
 * Shared message handling for the main menu's screens. OnMessage turns "Back" into a switch to the
 * screen's back target. The static helpers turn message names into ids and menu parameters into
 * checked indices. MessageId asks the message server on every call, so TestMsg builds each
 * candidate name and compares the ids one at a time.
 */
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

#include "Library/Debug/Debug.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Message/MessageServer.h"
#include "Library/Sound/SoundEngine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Returns 0 for any other message, and also for "Back" when no back target is set, so the caller
// can still act on it.
int MainMenuSubState::OnMessage(int message, void*) {
    if (message != MessageId(BACK_MESSAGE) || returnToState == MainMenuState::STATE_NO_STATE) {
        return 0;
    }
    SoundEngine::Instance()->PlaySfx(BACK_SOUND, 1.0f, 0.0f);
    mainMenuState->Switch(returnToState);
    return 1;
}

int MainMenuSubState::MessageId(const char* name) {
    return MessageServer::Instance()->GetMessageId(name);
}

bool MainMenuSubState::TestMsg(const char* prefix, int message, int count, int& index) {
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof(name), "%s%d", prefix, i + 1);
        if (message == MessageId(name)) {
            index = i;
            return true;
        }
    }
    return false;
}

bool MainMenuSubState::ReadIndex(const void* data, int count, int& index) {
    const char* const text = data != nullptr ? static_cast<const MenuMessage*>(data)->data : nullptr;
    if (text == nullptr || *text == '\0') {
        Warning("Main menu: a message without its index parameter is ignored\n");
        return false;
    }
    char* end = nullptr;
    // errno is cleared so that an overflow from strtol is not mixed up with an earlier error. end
    // must reach the terminator, so "1x" is refused, and "2" with count 2 fails the range test.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno != 0 || value < 0 || value >= count) {
        Warning("Main menu: the parameter \"%s\" is no index below %d; the message is ignored\n", text, count);
        return false;
    }
    index = static_cast<int>(value);
    return true;
}
