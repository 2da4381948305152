#pragma once
#include "Library/Menu/MenuLogic.h"

class Menu;

// The logic of the menu "PopupMessage": fills the box from the popup's state (texts, button
// captions, which buttons), selects the default button and turns the buttons' messages into
// the popup's answers.
class PopupMessageMenuLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "PopupMessageMenuLogic";
    // The captions: delete, yes, no, OK, cancel.
    static constexpr int TEXT_DELETE = 45;
    static constexpr int TEXT_YES = 46;
    static constexpr int TEXT_NO = 47;
    static constexpr int TEXT_OK = 48;
    static constexpr int TEXT_CANCEL = 49;

    // Registers the class in the menu-logic factory (once); before the menu manager starts.
    static void Register();

    int OnMenuMessage(int message, void* data) override;
    void Update(float) override {}

private:
    static void Fill(Menu& menu);
};
