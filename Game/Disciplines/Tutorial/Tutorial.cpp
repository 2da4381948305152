#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/OverlayMenu.h"
#include "Game/Disciplines/Player/PlayerLogic.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"

#include <algorithm>
#include <cstdio>

namespace {

// The tutorials of a discipline for the remote and for the balance board.
struct TutorialMenus {
    const char* remote;
    const char* board;
};

TutorialMenus MenusOf(const DisciplineEvent& event) {
    switch (event.disciplineType) {
        case DISCIPLINE_SKIING:
            return event.competitionType == SKIING_FREESTYLE
                       ? TutorialMenus{"TutorialFreestyle", "TutorialFreestyleBoard"}
                       : TutorialMenus{"TutorialSkiing", "TutorialSkiingBoard"};
        case DISCIPLINE_SNOWBOARDING:
            return event.competitionType == SNOWBOARDING_FREESTYLE
                       ? TutorialMenus{"TutorialSnowboardingFreestyle", "TutorialSnowboardingFreestyleBoard"}
                       : TutorialMenus{"TutorialSnowboarding", "TutorialSnowboardingBoard"};
        case DISCIPLINE_SLEDDING:
            return event.competitionType == SLEDDING_TOBOGGAN
                       ? TutorialMenus{"TutorialTuberacing", "TutorialTuberacingBoard"}
                       : TutorialMenus{"TutorialSledding", "TutorialSleddingBoard"};
        case DISCIPLINE_BOBSLEDDING:
            return {"TutorialBobsledding", "TutorialBobsleddingBoard"};
        case DISCIPLINE_BIATHLON:
            return {"TutorialBiathlon", "TutorialBiathlonBoard"};
        case DISCIPLINE_CURLING:
            return {"TutorialCurling", "TutorialCurling"};
        default:
            return {Tutorial::DEFAULT_MENU, Tutorial::DEFAULT_MENU};
    }
}

bool Is(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

// Continue last: a remote clicking a page button reads all but it.
const int CONTROLS[] = {Tutorial::ACTION_PREVIOUS, Tutorial::ACTION_NEXT, Tutorial::ACTION_CONTINUE};

// The buttons that turn the pages, and whose clicks are theirs rather than the continue's.
const char* const PAGE_BUTTONS[] = {"ButtonPrev", "ButtonNext"};

// Whether the button, as last drawn, lies under the point (frame-buffer pixels, as drawn): the
// part of its rectangle its click margin leaves to clicks.
bool DrawnUnder(const MenuItem& button, const Vector2& point) {
    if (!button.GetBoolState(MenuItem::STATE_VISIBLE) || !button.GetBoolState(MenuItem::STATE_ENABLED) ||
        !button.wasScreenRectCalculated) {
        return false;
    }
    const FRect& drawn = button.screenRect;
    const FRect& margin = button.clickMargin;
    return drawn.x + drawn.width * margin.x <= point.x && point.x <= drawn.x + drawn.width * margin.width &&
           drawn.y + drawn.height * margin.y <= point.y && point.y <= drawn.y + drawn.height * margin.height;
}

}  // namespace

Tutorial::Tutorial() : menuName(GetMenuName()) {
    menu = MenuManager::Instance()->LoadMenu(menuName.c_str(), false);
    while (menu != nullptr && menu->GetItem(PageName(pageCount + 1).c_str()) != nullptr) {
        OverlayMenu::SetAvailable(menu->GetItem(PageName(++pageCount).c_str()), true);
    }
    // Where the page buttons are drawn is where a click finds them.
    for (const char* name : PAGE_BUTTONS) {
        if (MenuItem* const button = menu != nullptr ? menu->GetItem(name) : nullptr) {
            button->calculateScreenRect = true;
        }
    }
    Show(true);
    UpdateVisibility();
}

Tutorial::~Tutorial() {
    OverlayMenu::Unload(menu, menuName.c_str());
}

Menu* Tutorial::LoadedMenu() {
    menu = OverlayMenu::StillLoaded(menu, menuName.c_str());
    return menu;
}

String Tutorial::PageName(int page) {
    char name[24];
    std::snprintf(name, sizeof(name), "Page%d", page);
    return String(name);
}

String Tutorial::GetMenuName() const {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event == nullptr) {
        return String(DEFAULT_MENU);
    }
    const TutorialMenus menus = MenusOf(*event);
    return String(PlayerLogic::Instance()->useBalanceBoard ? menus.board : menus.remote);
}

void Tutorial::Show(bool _flag) {
    Menu* const shown = LoadedMenu();
    if (shown == nullptr) {
        return;
    }
    OverlayMenu::Display(shown, menuName.c_str(), _flag);
    OverlayMenu::SetVisible(shown, "RatioKeeper", _flag);
    OverlayMenu::SetVisible(shown, "Background", _flag);
}

bool Tutorial::IsShown() const {
    return OverlayMenu::StillLoaded(menu, menuName.c_str()) != nullptr && menu->menuVisible;
}

void Tutorial::UpdateVisibility() {
    if (LoadedMenu() == nullptr) {
        return;
    }
    for (int page = 0; page < pageCount; ++page) {
        OverlayMenu::SetVisible(menu, PageName(page + 1).c_str(), page == currentPage);
    }
    OverlayMenu::SetAvailable(menu->GetItem("ButtonPrev"), currentPage > 0);
    OverlayMenu::SetAvailable(menu->GetItem("ButtonNext"), currentPage < pageCount - 1);
}

void Tutorial::TurnTo(int page) {
    if (pageCount > 0) {
        currentPage = std::clamp(page, 0, pageCount - 1);
        UpdateVisibility();
    }
}

void Tutorial::PrevPage() {
    TurnTo(currentPage - 1);
}

void Tutorial::NextPage() {
    TurnTo(currentPage + 1);
}

int Tutorial::RemoteOnPageButton() const {
    const int remote = Cursors::Instance()->GetActiveCursor();
    if (remote < 0 || OverlayMenu::StillLoaded(menu, menuName.c_str()) == nullptr) {
        return -1;
    }
    // The pointer as the menus place it, then corrected for the pixels' aspect as the drawn
    // rectangles are.
    const InputController* const input = InputController::Instance();
    Vector2 point = Align2d::ScreenToFramebuffer(
        Vector2(input->ReadInput(Menu::ACTION_POINTER_X, remote), input->ReadInput(Menu::ACTION_POINTER_Y, remote)));
    Align2d::CorrectRatio(&point, 1);
    for (const char* name : PAGE_BUTTONS) {
        const MenuItem* const button = menu->GetItem(name);
        if (button != nullptr && DrawnUnder(*button, point)) {
            return remote;
        }
    }
    return -1;
}

// The menus read their clicks after the state's frame: A taken here for the continue would
// never reach a page button under the pointer, and the click would start the event.
void Tutorial::Update(float) {
    const unsigned int given = OverlayMenu::FirstActivePlayerActions(CONTROLS, 3, RemoteOnPageButton());
    if ((given & 1u) != 0) {
        PrevPage();
    }
    if ((given & 2u) != 0) {
        NextPage();
    }
    if ((given & 4u) != 0) {
        Continue();
    }
}

bool Tutorial::OnMessage(int message, void*) {
    if (Is(message, "TutorialPrev")) {
        PrevPage();
    } else if (Is(message, "TutorialNext")) {
        NextPage();
    } else if (Is(message, "TutorialContinue")) {
        Continue();
    } else {
        return false;
    }
    return true;
}
