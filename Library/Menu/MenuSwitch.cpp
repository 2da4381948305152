/*
 * Toggles between states 0 and 1 on confirmation and shows the image frame that matches the state.
 * A highlight starts when the cursor enters and ends when it leaves, and each update advances it.
 * Each render draws the image first, then draws the caption with every effect's Push before it and
 * Pop after it, so the caption gets the same transforms as the switch.
 */
#include "Library/Menu/MenuSwitch.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"

void MenuSwitch::Serialize(Serializer* serializer, const char* section) {
    SerializeCaptioned(serializer, CLASS_NAME, section);
}

void MenuSwitch::OnCursorEnter(const Vector2& position) {
    MenuCaptionedImage::OnCursorEnter(position);
    highlight.Start();
}

void MenuSwitch::OnCursorLeave(const Vector2& position) {
    highlight.End();
    MenuCaptionedImage::OnCursorLeave(position);
}

void MenuSwitch::OnConfirmed() {
    MenuCaptionedImage::OnConfirmed();
    // A state above 1 set through SetState returns to the 0..1 range here: 5 becomes 0.
    SetState((currentState + 1) % 2);
}

void MenuSwitch::SetState(int state) {
    currentState = state;
    // Without frames there is no frame to show.
    currentFrame = GetFrameCount() > 0 ? state % GetFrameCount() : 0;
}

void MenuSwitch::DoUpdate(MenuTraversalState* state) {
    MenuCaptionedImage::DoUpdate(state);
    highlight.Update(state->deltaTime);
    CaptionFollows();
}

void MenuSwitch::DoRender(MenuTraversalState* state) {
    MenuCaptionedImage::DoRender(state);
    state->PushItem(staticText, alignedRect);
    for (const MenuEffect* effect : effects) {
        effect->Push(state);
    }
    staticText->alignedRect = alignedRect;
    staticText->DoRender(state);
    for (const MenuEffect* effect : effects) {
        effect->Pop(state);
    }
    state->PopItem();
}
