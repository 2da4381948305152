#pragma once
#include "Tests/Showcase/ShowcaseState.h"

// The showcase's snow scene by day, from the common TGA files; switches to ShowcaseIceState.
class ShowcaseSnowState : public ShowcaseState {
public:
    const char* GetClassName() override { return "ShowcaseSnowState"; }

protected:
    const Look& GetLook() const override;
    const char* GetNextState() const override { return "ShowcaseIceState"; }
};
