#pragma once
#include "Game/Disciplines/Skiing/Logics/BaseLogic.h"

// The logic of both sledding races: a sled rider for the obstacle race, a tube rider for the
// tube race, and no gate counter on the HUD (neither course has gates).
class SleddingLogic : public BaseLogic {
public:
    explicit SleddingLogic(DisciplineState* state) : BaseLogic(state) {}
    ~SleddingLogic() override = default;

    // The HUD element of a gate counter.
    static constexpr const char* GATES_ITEM = "Gates";

    void InitHud() override;
    SkiingBaseCharacter* CreateCharacter() override;
};
