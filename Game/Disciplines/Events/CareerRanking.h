#pragma once

// The thresholds a result must reach for each medal of one event, indexed by
// EventLogic::Medal (gold, silver, bronze).
struct CareerRanking {
    float scores[3] = {0.0f, 0.0f, 0.0f};

    float& goldScore() { return scores[0]; }
    float& silverScore() { return scores[1]; }
    float& bronzeScore() { return scores[2]; }
};
