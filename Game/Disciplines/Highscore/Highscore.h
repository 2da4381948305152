#pragma once

// The results of the disciplines. So far only how a competition's results are shown, which the
// event table keeps per competition; the highscore overlay comes with the discipline framework.
class Highscore {
public:
    // Stored in the settings as these numbers.
    enum DisplayFormat : int {
        DISPLAYFORMAT_INT = 0,
        DISPLAYFORMAT_FLOAT = 1,
        DISPLAYFORMAT_TIME = 2,
        DISPLAYFORMAT_COUNT = 3,
    };
};
