#pragma once
#include <initializer_list>

class Menu;
class MenuItem;

// A screen the player can neither use nor leave is no screen: a menu file that lacks the
// buttons its screen lives on (damaged, missing, cut short, of another screen) stops the game on
// the fatal error screen, naming the file, as the console stops on a disc it cannot read,
// rather than leaving the player before a backdrop with no way on.
class RequiredMenuItems {
public:
    // Stops the game unless some item of the menu sends each of the messages (on any event).
    static void RequireMessages(const Menu* menu, const char* menuName, std::initializer_list<const char*> messages);
    // Stops the game unless the menu holds an item of each name.
    static void RequireItems(const Menu* menu, const char* menuName, std::initializer_list<const char*> items);

private:
    static bool SendsMessage(const MenuItem* item, const char* message);
    [[noreturn]] static void Stop(const char* menuName, const char* missing);
};
