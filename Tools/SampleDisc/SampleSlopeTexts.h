#pragma once
#include <string>
#include <utility>
#include <vector>

// The sample disc's texts of the slope races: the missed gate, the three lines of the final
// score (each taking minutes, seconds and hundredths in that order) and the tube's calls when
// a bounce turns it round, in the five languages of the text database.
class SampleSlopeTexts {
public:
    enum Id : int {
        GATE_MISSED = 30002,
        TOTAL_TIME = 30004,
        PENALTY_TIME = 30005,
        RACE_TIME = 30011,
        TUBE_REVERSED = 31100,
        TUBE_FORWARD = 31101,
    };

    // Id and text in the fonts' code page (Windows-1252); language as SampleTexts numbers them.
    static std::vector<std::pair<int, std::string>> Texts(int language);
};
