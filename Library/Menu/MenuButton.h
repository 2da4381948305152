#pragma once
#include "Library/Menu/MenuCaptionedImage.h"

// An image with a caption that the pointer and the remote select: it shows its highlight
// frame while selected (or while the pointer is over it, when asked to), runs its highlight
// effect and rumbles the remote when the pointer enters.
class MenuButton : public MenuCaptionedImage {
public:
    static constexpr const char* CLASS_NAME = "MenuButton";

    void Serialize(Serializer* serializer, const char* section) override;
    void OnCursorEnter(const Vector2& position) override;
    void OnCursorLeave(const Vector2& position) override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    // When the frame being replaced is the one shown, the new one is shown at once.
    void SetDefaultFrame(int frame);
    void SetHighlightFrame(int frame);

    bool changeFrameOnCursor = false;
    int defaultFrame = 0;
    int highlightFrame = 1;
    bool allowRumble = true;

private:
    // The highlight frame when the image has it, else the frame stays.
    void ShowHighlightFrame();
};
