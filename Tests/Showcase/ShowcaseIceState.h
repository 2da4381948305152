#pragma once
#include "Tests/Showcase/ShowcaseState.h"

// The showcase's ice scene; switches to ShowcaseSnowState.
class ShowcaseIceState : public ShowcaseState {
public:
    const char* GetClassName() override { return "ShowcaseIceState"; }

protected:
    Color GetSky() const override { return Color(0.1f, 0.12f, 0.3f, 1.0f); }
    Color GetGround() const override { return Color(0.6f, 0.8f, 0.9f, 1.0f); }
    Color GetAccent() const override { return Color(0.95f, 0.75f, 0.1f, 1.0f); }
    const char* GetNextState() const override { return "ShowcaseSnowState"; }
};
