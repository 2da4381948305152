#pragma once
#include "Library/Menu/MenuCaptionedImage.h"

// A two-state toggle: confirming it flips between state 0 and 1 and shows the frame of the
// state. Its caption is drawn inside the switch's effects.
class MenuSwitch : public MenuCaptionedImage {
public:
    static constexpr const char* CLASS_NAME = "MenuSwitch";

    void Serialize(Serializer* serializer, const char* section) override;
    void OnCursorEnter(const Vector2& position) override;
    void OnCursorLeave(const Vector2& position) override;
    void OnConfirmed() override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    // The state, and the frame of the state (modulo the frame count).
    void SetState(int state);
    int GetState() const { return currentState; }

private:
    int currentState = 0;
};
