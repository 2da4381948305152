#pragma once
#include "Library/Main/GameState.h"
#include "Library/Main/SystemPopupMessage.h"

// The error state the program runs instead of the game while a system message is up (a remote
// gone, the balance board's battery): the game holds still and only the menus, the message's
// box among them, go on. It draws nothing of its own and takes no messages.
class SystemMessageState : public GameState {
public:
    // The name the system message creates it by.
    static constexpr const char* CLASS_NAME = SystemPopupMessage::ERROR_STATE_NAME;

    // Registers the state in the game-state factory under its name (once), so that the system
    // message can create it.
    static void Register();

    bool Init() override { return true; }
    bool Exit() override { return true; }
    bool Update(float deltaTime) override;
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return CLASS_NAME; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }
};
