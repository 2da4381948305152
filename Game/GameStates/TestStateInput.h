#pragma once

// The game's input actions as the developers' test states read them: on pad 0.
class TestStateInput {
public:
    static constexpr int PAD = 0;

    static bool Pressed(int action);
};
