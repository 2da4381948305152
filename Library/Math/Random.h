#pragma once

// The program's one pseudo-random sequence: a linear congruential generator (state ×
// 1103515245 + 12345) giving 15-bit draws, state 1 at start. The noise tables are built
// from its first draws, so the sequence must never come from the host's library generator.
// Used from the main thread only.
class Random {
public:
    static constexpr float INV_RAND_MAX_FLOAT = 1.0f / 32767.0f;

    static void Seed(int seed);
    // 0 … 32767. Uniform floats in [0, 1]: Int() × INV_RAND_MAX_FLOAT.
    static int Int();
    // Int() mod _max; 0 without a draw when _max is 0.
    static int Int(int _max);
    // _min + Int() mod (_max - _min), in [_min, _max); _min without a draw when equal.
    static int Int(int _min, int _max);
    // One draw in [0, 1]: Int() × INV_RAND_MAX_FLOAT.
    static float Unit();
};
