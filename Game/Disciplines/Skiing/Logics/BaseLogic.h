#pragma once

class DisciplineState;
class Hud;
class SkiingBaseCharacter;

// The small per-discipline object a slope state keeps beside its rider controller: it makes
// the rider the controller gets, sets the discipline's HUD up, and is updated every frame and
// reset at the start of every run.
class BaseLogic {
public:
    // The state owns the logic, not the other way round.
    explicit BaseLogic(DisciplineState* state) : disciplineState(state) {}
    virtual ~BaseLogic() = default;
    BaseLogic(const BaseLogic&) = delete;
    BaseLogic& operator=(const BaseLogic&) = delete;

    // Once, after the race HUD items exist.
    virtual void InitHud() {}
    // At the start of every run.
    virtual void Reset() {}
    // A new rider for the current event's competition; the caller owns it.
    virtual SkiingBaseCharacter* CreateCharacter() = 0;
    virtual void UpdateHud(float) {}
    virtual void Update(float) {}

    // The owning state's HUD; null without a state or before the state made its HUD.
    Hud* GetHud() const;

    DisciplineState* disciplineState = nullptr;
};
