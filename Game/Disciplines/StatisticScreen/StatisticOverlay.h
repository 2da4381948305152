#pragma once
#include "Library/Util/String.h"

class Menu;

// The closing screen of an event, "RankingOverlayMenu": its buttons send "Restart" and
// "ExitToMenu" to the discipline's state, and the exit button's label says where exiting
// leads in the game mode played.
class StatisticOverlay {
public:
    static constexpr const char* MENU_NAME = "RankingOverlayMenu";
    static constexpr const char* EXIT_BUTTON = "ExitToMenuButton";
    static constexpr int DEFAULT_LABEL_TEXT = 12022;

    StatisticOverlay();
    ~StatisticOverlay();
    StatisticOverlay(const StatisticOverlay&) = delete;
    StatisticOverlay& operator=(const StatisticOverlay&) = delete;

    void Show(bool _flag);
    bool IsShown() const;
    void SetButtonLabel(String label);
    // While a restart fades out the buttons take no input.
    void PauseInputs(bool pause);
    void Render() {}
    void Update(float) {}

    Menu* menu = nullptr;

private:
    Menu* LoadedMenu();
};
