/*
 * Parses a script into steps sorted by frame and answers the input system's reads from the step
 * that SetFrame reached. Parse runs first. SetFrame runs each frame before the reads, because it
 * clears the previous frame's button.
 */
#include "Tools/MenuDemo/MenuScript.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

struct ButtonName {
    const char* name;
    int action;
};

constexpr ButtonName BUTTONS[] = {
    {"click", MenuItem::ACTION_CLICK},
    {"hold", MenuItem::ACTION_HELD},
    {"confirm", MenuManager::ACTION_CONFIRM},
    {"back", MenuManager::ACTION_BACK},
};

}  // namespace

int MenuScript::Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int bad = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Step step;
        std::string button;
        // A line missing any of its three numbers, or with a negative frame, is counted and
        // skipped. Fields after a button are ignored.
        if (!(fields >> step.frame >> step.x >> step.y) || step.frame < 0) {
            std::fprintf(stderr, "menu-demo: script line \"%s\" is not \"frame x y [button]\"\n", line.c_str());
            ++bad;
            continue;
        }
        if (fields >> button) {
            const auto found = std::find_if(std::begin(BUTTONS), std::end(BUTTONS),
                                            [&button](const ButtonName& entry) { return button == entry.name; });
            if (found == std::end(BUTTONS)) {
                std::fprintf(stderr, "menu-demo: script button \"%s\" is not known\n", button.c_str());
                ++bad;
                continue;
            }
            step.action = found->action;
        }
        steps.push_back(step);
    }
    // The stable sort keeps lines of the same frame in script order, so in SetFrame the later
    // line's pointer and button win.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return bad;
}

void MenuScript::SetFrame(int frame) {
    pressed = 0;
    for (const Step& step : steps) {
        // The steps are sorted, so the first later step ends the scan. With steps at frames 5 and
        // 10, frame 10 takes step 10's pointer and presses its button, while frame 12 keeps that
        // pointer with no button.
        if (step.frame > frame) {
            break;
        }
        pointerX = step.x;
        pointerY = step.y;
        pressed = step.frame == frame ? step.action : 0;
    }
}

float MenuScript::ReadInput(int input, int pad) {
    // Only pad 0 is scripted; every other pad reads NOT_FOUND.
    if (pad != 0) {
        return NOT_FOUND;
    }
    if (input == Menu::ACTION_POINTER_X) {
        return pointerX;
    }
    if (input == Menu::ACTION_POINTER_Y) {
        return pointerY;
    }
    return input == pressed ? 1.0f : 0.0f;
}
