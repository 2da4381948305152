#pragma once
#include "Game/BaseState.h"
#include "Library/Util/Color.h"

// The showcase of what the engine can do so far, run by the showcase build of the program on
// any disc: a state drawing an animated 2D scene that, after a while, switches with the fades
// and the loading screen to its twin, which switches back. Each twin gives its colours and the
// state it switches to.
class ShowcaseState : public BaseState {
public:
    // Updates (frames) before the switch to the twin: six seconds at 60 Hz. Counted in frames,
    // so that a run of a few hundred frames always ends inside the first scene, whatever the
    // speed of the machine.
    static constexpr int SWITCH_AFTER_UPDATES = 360;
    static constexpr int BOX_COUNT = 12;

    bool Init() override;
    bool Update(float deltaTime) override;
    bool Render2d() override;
    bool SystemMessage(const char* name, void* data1, void* data2) override;

protected:
    virtual Color GetSky() const = 0;
    virtual Color GetGround() const = 0;
    virtual Color GetAccent() const = 0;
    virtual const char* GetNextState() const = 0;

private:
    float time = 0.0f;
    int updates = 0;
    bool switched = false;
};
