#pragma once
#include "Library/Util/Singleton.h"

#include <utility>
#include <vector>

// The debug cheat menu. It is never shown in this game: every cheat reads as off, so every
// debug behaviour behind a cheat stays off.
class Cheats : public Singleton<Cheats> {
public:
    void Update(float deltaTime);
    void SetCheat(int cheat, bool enabled);
    bool CheckCheat(int cheat) const;

private:
    friend class Singleton<Cheats>;
    Cheats() = default;

    bool isVisible = false;
    float screenPosX = 64.0f;
    float screenPosY = 64.0f;
    int selectedCheat = 0;
    int selectedGroup = 0;
    std::vector<std::pair<int, float>> activatedCheatsTimer;
};
