#pragma once
#include "Library/Menu/MenuLogic.h"

// Hands every message of its menus to the program, which offers it to the overlay states and
// then to the game state; the message still goes on to the menu's other logics.
class PassThroughMenuLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "PassThroughMenuLogic";

    // Registers the class in the menu-logic factory (once); before the menu manager starts.
    static void Register();

    int OnMenuMessage(int message, void* data) override;
    void Update(float) override {}
};
