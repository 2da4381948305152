#pragma once
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

class Menu;
class MenuItem;
class MenuText;

// What the result and tutorial overlays do alike with the one menu each wraps: find it while
// the menu manager still holds it, reach items by name and skip those a menu file lacks, write
// texts, and read the buttons of the players taking part.
class OverlayMenu {
public:
    // The texts of result rows: plain, and the rows the players just reached.
    static constexpr Color ROW_COLOUR{174, 174, 174};
    static constexpr Color PLAYER_COLOUR{79, 213, 141};

    // The menu, or null once the menu manager no longer holds it under that name (a menu
    // unloaded behind the overlay's back is never touched again).
    static Menu* StillLoaded(Menu* menu, const char* name);
    // Shows the menu, or closes it keeping it loaded for the next time, and sets its
    // menuVisible flag.
    static void Display(Menu* menu, const char* name, bool show);
    // Closes and unloads the menu at once, when the menu manager still holds it.
    static void Unload(Menu* menu, const char* name);
    // The item's visibility, when the menu has the item.
    static void SetVisible(const Menu* menu, const char* item, bool visible);
    static void SetVisible(MenuItem* item, bool visible);
    // Visible and enabled together, the enabling down the whole subtree.
    static void SetAvailable(MenuItem* item, bool available);
    // The text of a text item below parent; nothing when there is no such text item.
    static void SetText(const MenuItem* parent, const char* item, const char* text);
    static void SetText(const MenuItem* parent, const char* item, const char* text, const Color& colour);
    // Whether the remote gives the input action this frame.
    static bool Gives(int remote, int action);
    // The actions (bit i for actions[i]) that the first active player giving any of them
    // gives, players 0 to 3 in order; 0 when nobody does. The remote shortRemote reads only the
    // first count - 1 of them: its last one is left to the menus this frame.
    static unsigned int FirstActivePlayerActions(const int* actions, int count, int shortRemote = -1);
    // The text item of that name below parent, or null.
    static MenuText* TextOf(const MenuItem* parent, const char* item);
};
