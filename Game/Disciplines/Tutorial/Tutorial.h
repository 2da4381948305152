#pragma once
#include "Library/Util/String.h"

class Menu;

// The paged tutorial of the current discipline and controller, shown from the moment the
// discipline's state creates it until a player continues. The pages are the menu's items
// "Page1", "Page2", ...; one is shown at a time, with previous and next buttons where there is
// a page to go to. A press of A continues, unless it is a click on the previous or next
// button: that turns the page.
class Tutorial {
public:
    static constexpr int ACTION_PREVIOUS = 138;
    static constexpr int ACTION_NEXT = 139;
    static constexpr int ACTION_CONTINUE = 140;
    // The tutorial without an event to choose by, and that of a discipline without its own.
    static constexpr const char* DEFAULT_MENU = "TutorialSkiing";

    Tutorial();
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    void Show(bool _flag);
    bool IsShown() const;
    void Update(float deltaTime);
    bool OnMessage(int message, void* data);
    void PrevPage();
    void NextPage();
    void Continue() { Show(false); }
    // By the current event's discipline and competition, and whether the balance board is used.
    String GetMenuName() const;
    void UpdateVisibility();

    Menu* menu = nullptr;
    int currentPage = 0;
    int pageCount = 0;

private:
    static String PageName(int page);
    // The remote the menus' pointer follows, when it rests on a shown previous or next button;
    // -1 otherwise.
    int RemoteOnPageButton() const;
    void TurnTo(int page);
    Menu* LoadedMenu();

    // The menu loaded at construction; the event may change while it is up.
    String menuName;
};
