#pragma once

// The level elements of the program layer that settings files create by class name. Their
// classes sit below the factories, so they cannot register themselves; the game registers
// them at start-up, and a tool that reads level settings does the same.
class ProgramElements {
public:
    // A second call changes nothing.
    static void Register();
};
