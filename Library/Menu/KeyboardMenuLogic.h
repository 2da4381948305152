#pragma once
#include "Library/Menu/MenuLogic.h"

// The logic every menu with an on-screen keyboard gets: a "clk" message with a key id, sent by
// one of a keyboard's keys, presses that key of that keyboard. A "clk" from any other item is
// not a key press and is left to the other logics.
class KeyboardMenuLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "KeyboardMenuLogic";
    static constexpr const char* CLICK_MESSAGE = "clk";

    // Registers the class in the menu-logic factory (once); before the menu manager starts.
    static void Register();

    int OnMenuMessage(int message, void* data) override;
    void Update(float) override {}
};
