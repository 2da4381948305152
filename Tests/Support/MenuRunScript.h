#pragma once

#include <cstdio>
#include <string>

// The script of remote 0 for a whole run through the menus (beside ScriptedGameRun.h): each step
// waits for its screen (a game state, or the menu in front), then points and presses, counting
// its frames from the screen's arrival. The pointer places are spots of the 823 x 456 picture of
// a headless run. A run's own steps derive from it.
class MenuRunScript {
public:
    // The pointer off every item; settle: the frames between the pointer's move and the press
    // of a click (the item under the pointer is selected by then).
    explicit MenuRunScript(int settle) : settle(settle), text("0 0 type=core pos=-0.98,-0.98\n") {}

    // Points at the spot once the screen is up (at once for none) and presses A there.
    void Click(const char* screen, int x, int y) {
        if (screen != nullptr) {
            Wait(screen);
        }
        char pointer[48];
        std::snprintf(pointer, sizeof(pointer), "pos=%.5f,%.5f", x / HALF_WIDTH - 1.0f, y / HALF_HEIGHT - 1.0f);
        Line(frame + 1, pointer);
        Press(frame + settle);
        frame += settle + 2;
    }

    void Wait(const char* screen) { text += std::to_string(frame) + " wait=" + screen + "\n"; }

    // On that screen, HOME opens the console's home menu over the game and A presses the
    // home menu's button under the pointer (its own units on a 16:9 picture).
    void Home(const char* screen, const char* button) {
        Wait(screen);
        Line(frame + 1, (std::string("pos=") + button).c_str());
        Line(frame + 10, "buttons=HOME");
        Line(frame + 11, "buttons=-");
        Press(frame + 40);
        frame += 60;
    }

    const std::string& Text() const { return text; }

protected:
    void Line(int at, const char* keys) { text += std::to_string(at) + " 0 " + keys + "\n"; }
    // A for one frame.
    void Press(int at) {
        Line(at, "buttons=A");
        Line(at + 1, "buttons=-");
    }

    int settle;
    std::string text;
    int frame = 0;

private:
    static constexpr float HALF_WIDTH = 411.5f;
    static constexpr float HALF_HEIGHT = 228.0f;
};
