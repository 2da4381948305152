#pragma once
#include "Library/Input/InputMapper.h"

#include <string>
#include <vector>

// The remote of the menu demo, played from a script: one step a line, "frame x y [button]",
// from that frame on the pointer stands at (x, y) in screen pixels and the button ("click",
// "hold", "confirm" or "back") is pressed for that frame alone. Lines starting with '#' and
// empty lines are skipped; a line that does not read is reported and skipped.
class MenuScript : public InputMapper {
public:
    struct Step {
        int frame = 0;
        float x = 0.0f;
        float y = 0.0f;
        // The action pressed in that frame, or 0.
        int action = 0;
    };

    // Reads the script's text; answers the lines that could not be read.
    int Parse(const std::string& text);
    // Moves to the frame: the pointer of the last step at or before it, its button if the
    // step is for this very frame.
    void SetFrame(int frame);

    float ReadInput(int input, int pad) override;
    void Update(float) override {}

    const std::vector<Step>& GetSteps() const { return steps; }

private:
    std::vector<Step> steps;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    int pressed = 0;
};
