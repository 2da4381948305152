#pragma once

class Menu;
class MenuText;

// The credit lines of the text database (ids from 200000 on, up to the first id without a
// text) in a ring of fourteen text items "MenuText0" to "MenuText13", one line apart: they
// start just below the screen and scroll up; a line that leaves the top goes round to the
// bottom with the next credit line, or empty once none is left. The credits state and the
// main menu's credits screen both run their lines through it.
class CreditLines {
public:
    static constexpr int FIRST_CREDIT_TEXT = 200000;
    static constexpr int TEXT_FIELDS = 14;
    // Menu units.
    static constexpr float LINE_X = 100.0f;
    static constexpr float SCREEN_HEIGHT = 576.0f;
    static constexpr float LINE_SPACING = 50.0f;
    static constexpr float SCROLL_SPEED = 50.0f;
    static constexpr float TOP_EDGE = -50.0f;
    static constexpr float RING_HEIGHT = TEXT_FIELDS * LINE_SPACING;

    enum Wrap : int {
        // The line is still on its way up.
        WRAP_NONE = 0,
        // It went round with the next credit line.
        WRAP_CREDIT = 1,
        // It went round empty: the credit lines have run out.
        WRAP_EMPTY = 2,
    };

    // How many credit lines the text database holds.
    static int CountCreditLines();

    // Finds the text items of the menu (a missing one is reported and left out) and starts
    // them with the first fourteen credit lines below the screen.
    void Start(const Menu* menu);
    // Moves line index up by distance; a line that has left the top goes round.
    Wrap ScrollLine(int index, float distance);

    MenuText* GetField(int index) const { return fields[index]; }
    // The next credit line to hand out.
    unsigned int GetNextLine() const { return nextLine; }

private:
    MenuText* fields[TEXT_FIELDS] = {};
    unsigned int nextLine = 0;
};
