#pragma once
#include "Game/BaseState.h"

// An overlay that darkens what lies below and names its number; A held pushes a further one
// with the next number, A pressed removes it again.
class TestOverlayState : public BaseState {
public:
    static constexpr const char* CLASS_NAME = "TestOverlayState";
    // The game's input mapper on pad 0: A newly pressed, and A held.
    static constexpr int REMOVE_ACTION = 131;
    static constexpr int PUSH_ACTION = 129;
    static constexpr float SHADE_ALPHA = 0.75f;

    bool Init() override;
    bool Update(float deltaTime) override;
    bool Render2d() override;
    void SetInitParameters(const std::vector<ParamEntry>& params) override;
    const char* GetClassName() override { return CLASS_NAME; }

    int GetTestNumber() const { return testNumber; }

private:
    int testNumber = 0;
};
