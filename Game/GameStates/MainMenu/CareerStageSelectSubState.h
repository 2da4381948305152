#pragma once
#include "Game/GameStates/MainMenu/MainMenuSubState.h"

class Career;
class Menu;
class MenuItem;

// The six career stages of player 0's character with their medals: the stages up to the next
// unfinished one can be chosen, the next one is marked, finished ones show their cup. Choosing
// a stage opens its popup with the three events; choosing an event there starts it. When the
// menu opens on this screen after an event, the popup of the stage to play opens at once if
// one of its events is finished already.
class CareerStageSelectSubState : public MainMenuSubState {
public:
    static constexpr const char* MENU = "CareerStageSelectMenu";
    static constexpr const char* POPUP = "CareerStagePopupMenu";
    static constexpr int STAGE_NAME_TEXT = 12310;
    static constexpr unsigned int LAST_STAGE = 5;
    // The overlay over a stage's screenshot: clear while the stage is selected, else veiled.
    static constexpr float VEILED_ALPHA = 128.0f / 255.0f;

    using MainMenuSubState::MainMenuSubState;

    void PrepareState(States previous) override;
    void EnterState(States previous) override;
    void LeaveState(States next) override;
    void Update(float deltaTime) override;
    int OnMessage(int message, void* data) override;

    void LeftArrow();
    void RightArrow();
    void UpdateDisplay();
    void UpdatePopupDisplay();

    // The medal frame of an event's medal: gold 3, silver 2, bronze 1, none 0.
    static int MedalFrame(const Career& career, unsigned int stage, unsigned int event);

    Menu* menu = nullptr;
    Menu* popup = nullptr;
    unsigned int currentStage = 0;

private:
    static Career& ShownCareer();
    void ShowStage(unsigned int stage, unsigned int nextStage) const;
    void UpdateScreenshot(MenuItem* stageItem) const;
    void ShowPopup();
    void StartStageEvent(unsigned int event);
    void ClosePopup(int flags);
    void SetFooter();
};
