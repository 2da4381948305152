#pragma once
#include "Game/BaseState.h"
#include "Library/Util/String.h"

#include <vector>

class Menu;

// Opens menus from a list to look at them: the names are listed over white, the cross pad
// moves the selection, the confirm button opens the selected menu and B closes it again. The
// list starts empty; the developer fills it (SetMenuNames) before the state starts, and the
// parameter "menu " opens the entry that equals its value at once.
class MenuTestState : public BaseState {
public:
    enum State : int {
        STATE_SELECT_MENU = 0,
        STATE_SHOW_MENU = 1,
    };

    static constexpr const char* CLASS_NAME = "MenuTestState";
    static constexpr const char* MENU_PARAMETER = "menu ";
    // The game's input mapper on pad 0: cross pad up and down newly pressed, confirm, B.
    static constexpr int UP_ACTION = 34;
    static constexpr int DOWN_ACTION = 35;
    static constexpr int OPEN_ACTION = 42;
    static constexpr int CLOSE_ACTION = 40;
    static constexpr int CLOSE_FLAGS = 1;

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render2d() override;
    void SetInitParameters(const std::vector<ParamEntry>& params) override;
    const char* GetClassName() override { return CLASS_NAME; }

    void SetMenuNames(const std::vector<String>& names) { menuNames = names; }
    State GetState() const { return state; }
    int GetSelection() const { return selection; }
    const Menu* GetMenu() const { return menu; }

private:
    void UpdateSelection();
    void Open(int index);
    void Close();
    void DrawNames() const;

    State state = STATE_SELECT_MENU;
    Menu* menu = nullptr;
    std::vector<String> menuNames;
    int selection = 0;
    std::vector<ParamEntry> initParams;
};
