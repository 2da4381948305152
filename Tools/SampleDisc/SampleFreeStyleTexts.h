#pragma once
#include <string>
#include <utility>
#include <vector>

// The sample disc's texts of the freestyle jump competitions in the five languages of the text
// database: the snowboarders' and the skiers' twelve trick names, the prompts of the prewind
// and the jump, the four prewind directions shown over a trick, the round labels, the best
// result's label, the jump too early and too late, and the line of the menu that waits for
// button A between the rounds.
class SampleFreeStyleTexts {
public:
    enum Id : int {
        BOARD_TRICKS = 55000,
        SKI_TRICKS = 55100,
        PREWIND_PROMPT = 55200,
        JUMP_PROMPT = 55201,
        ROUND_LABELS = 55250,
        BEST_RESULT = 55304,
        TOO_EARLY = 55500,
        TOO_LATE = 55501,
        // The menu's line: the button and what it starts ("%abutton%", "%next%").
        NEXT_ROUND_LINE = 95000,
    };
    static constexpr int TRICK_COUNT = 12;
    static constexpr int ROUND_LABEL_COUNT = 3;

    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
};
