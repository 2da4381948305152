#pragma once
#include "Tests/Showcase/ShowcaseState.h"

// The showcase's snow scene; switches to ShowcaseIceState.
class ShowcaseSnowState : public ShowcaseState {
public:
    const char* GetClassName() override { return "ShowcaseSnowState"; }

protected:
    Color GetSky() const override { return Color(0.35f, 0.55f, 0.85f, 1.0f); }
    Color GetGround() const override { return Color(0.92f, 0.94f, 0.98f, 1.0f); }
    Color GetAccent() const override { return Color(0.85f, 0.2f, 0.2f, 1.0f); }
    const char* GetNextState() const override { return "ShowcaseIceState"; }
};
