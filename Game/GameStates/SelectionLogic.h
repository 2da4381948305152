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

    // The competition the main menu's state has selected, for the footer of an event: the state
    // sets it while it runs and clears it (null) as it leaves, so that outside it the event's
    // message does nothing.
    using CompetitionSource = int (*)();
    static void SetCompetitionSource(CompetitionSource source) { competitionSource = source; }

    int OnMenuMessage(int message, void* data) override;
    void Update(float) override {}

private:
    static inline CompetitionSource competitionSource = nullptr;

    static void SetFooter(const char* text);
    static void SetFooterText(int id);
};
