#pragma once
#include <string>
#include <utility>
#include <vector>

// The sample disc's texts of the race HUD: the start words, the boost cheer, the timer's
// format and the checkpoint times, in the five languages of the text database.
class SampleHudTexts {
public:
    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
};
