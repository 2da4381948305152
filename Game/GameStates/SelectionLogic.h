#pragma once
#include "Library/Menu/MenuLogic.h"

// The footer of the selection screens: the description of the stage or tournament under the
// pointer in the front menu's "%FooterText%"; every other message goes on to the program.
class SelectionLogic : public MenuLogic {
public:
    static constexpr const char* CLASS_NAME = "SelectionLogic";
    static constexpr const char* FOOTER = "%FooterText%";
    // The descriptions: stage n is text STAGE_TEXTS + n, tournament n TOURNAMENT_TEXTS + n.
    static constexpr int STAGE_TEXTS = 12310;
    static constexpr int TOURNAMENT_TEXTS = 12500;

    // Registers the class in the menu-logic factory (once); before the menu manager starts.
    static void Register();

    int OnMenuMessage(int message, void* data) override;
    void Update(float) override {}

private:
    static void SetFooter(const char* text);
    static void SetFooterText(int id);
};
