#pragma once
#include "Library/Menu/MenuLogic.h"
#include "Library/Util/String.h"

// The logic of the menu "FileSystemError", the save storage's error box: it hides the cursors,
// holds the game (the storage error flag), fills the box with the storage's texts and leaves
// the game for the console's menu from its return button.
class SaveLoadErrorMenuLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "SaveLoadErrorMenuLogic";
    static constexpr const char* MENU_NAME = "FileSystemError";
    static constexpr int TEXT_RETURN = 44;

    // Registers the class in the menu-logic factory (once); before the menu manager starts.
    static void Register();

    int OnMenuMessage(int message, void* data) override;
    void Update(float) override {}

    // The body text with its number: the first "%d" becomes the number and everything else
    // stays as written, so a text from the database cannot make the formatting read arguments
    // that are not there.
    static String FormatBody(const char* text, int number);

private:
    static void Fill();
};
