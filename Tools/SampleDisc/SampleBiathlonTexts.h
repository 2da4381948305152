#pragma once
#include <string>
#include <utility>
#include <vector>

// Biathlon's own texts on the sample disc in the five languages of the text database: the
// sprint's call on the last stretch and the final score's total line. The final score's
// skiing and penalty lines are the slope races' time lines.
class SampleBiathlonTexts {
public:
    enum Id : int {
        TOTAL_TIME = 30012,
        SPRINT = 50025,
    };

    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
};
