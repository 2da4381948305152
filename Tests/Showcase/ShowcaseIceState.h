#pragma once
#include "Tests/Showcase/ShowcaseState.h"

// The showcase's ice scene at dusk, from the platform folder's TIMG twins; switches to
// ShowcaseSnowState.
class ShowcaseIceState : public ShowcaseState {
public:
    const char* GetClassName() override { return "ShowcaseIceState"; }

protected:
    const Look& GetLook() const override;
    const char* GetNextState() const override { return "ShowcaseSnowState"; }
};
