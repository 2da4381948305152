#pragma once

class MenuItem;

// What every message sent from a menu's event string carries: who sent it, its parameter and
// the receiver's answer (1 handled, -1 handled and stop the string's remaining commands, 0
// not handled).
struct MenuMessage {
    // The sending item; the root item for the menu's own events.
    MenuItem* sender = nullptr;
    // The command's parameter, "" when it has none.
    const char* data = "";
    int returnValue = 0;
};
