/*
 * Drives a button's frames and feedback. The pointer entering or leaving starts or ends the
 * highlight effect and, when changeFrameOnCursor is set, swaps the frame. Each update then chooses
 * the frame from the selection, which overrides the pointer for images with two or more frames.
 * The caption is given the item's states and rectangle before it is updated and drawn.
 */
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"

void MenuButton::Serialize(Serializer* serializer, const char* section) {
    SerializeCaptioned(serializer, CLASS_NAME, section);
}

void MenuButton::ShowHighlightFrame() {
    // A highlight frame past the image's last frame is ignored, so a one-frame image keeps its
    // frame.
    if (highlightFrame < GetFrameCount()) {
        currentFrame = highlightFrame;
    }
}

void MenuButton::OnCursorEnter(const Vector2& position) {
    MenuCaptionedImage::OnCursorEnter(position);
    highlight.Start();
    if (changeFrameOnCursor) {
        ShowHighlightFrame();
    }
    // The remote rumbles only when both the button and its menu allow it; a button with no menu
    // needs only its own flag.
    if (allowRumble && (menu == nullptr || menu->allowRumble)) {
        MenuManager::Instance()->PlayRumble();
    }
}

void MenuButton::OnCursorLeave(const Vector2& position) {
    if (changeFrameOnCursor) {
        currentFrame = defaultFrame;
    }
    highlight.End();
    MenuCaptionedImage::OnCursorLeave(position);
}

void MenuButton::DoUpdate(MenuTraversalState* state) {
    MenuCaptionedImage::DoUpdate(state);
    highlight.Update(state->deltaTime);
    CaptionFollows();
    staticText->DoUpdate(state);
    if (GetFrameCount() >= 2) {
        if (IsItemSelected(true)) {
            ShowHighlightFrame();
        } else {
            currentFrame = defaultFrame;
        }
    }
}

void MenuButton::DoRender(MenuTraversalState* state) {
    MenuCaptionedImage::DoRender(state);
    staticText->alignedRect = alignedRect;
    staticText->DoRender(state);
}

void MenuButton::SetDefaultFrame(int frame) {
    // Only when the replaced frame is the one on screen does the new one show at once; otherwise
    // it shows at the next update or cursor leave.
    if (currentFrame == defaultFrame) {
        currentFrame = frame;
    }
    defaultFrame = frame;
}

void MenuButton::SetHighlightFrame(int frame) {
    if (currentFrame == highlightFrame) {
        currentFrame = frame;
    }
    highlightFrame = frame;
}
