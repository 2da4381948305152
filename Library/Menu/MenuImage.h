#pragma once
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <vector>

class Texture;

// A picture in the item's rectangle, drawn from one of several texture frames: still, as a
// slideshow that cross-fades into the next frame at the end of each, or blinking. Buttons and
// switches are images with a caption.
//
// Each frame holds a counted reference to its texture; the frame list and the frame index come
// from menu files, so every index is checked before a frame is touched.
class MenuImage : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuImage";
    // Far more frames than any screen animates; a file asking for more gets this many.
    static constexpr int MAX_FRAMES = 256;

    enum ImageAnimation : int {
        IA_NONE = 0,
        IA_SLIDESHOW = 1,
        IA_BLINKING = 2,
        IA_SLIDESHOW_NO_ANIM = 3,
        IA_COUNT = 4,
    };

    struct Frame {
        String textureName;
        // In texels; an empty size stands for the whole texture.
        FRect uvRect;
        Texture* texture = nullptr;
    };

    MenuImage();
    ~MenuImage() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    // A frame argument of -1 stands for the current frame; an index outside the list is
    // reported and changes nothing.
    void ChangeTexture(Texture* texture, int frame);
    void ChangeTexture(const String& fileName, int frame);
    void SetEmptyTexture(int frame);
    // Takes effect at the next LoadAssets.
    void ChangeTextureFile(const String& fileName, int frame);
    void SetTextureRect(const FRect& uvRect, int frame);
    void AddFrame();
    // New frames are empty; surplus ones are dropped from the end. Held within MAX_FRAMES.
    void SetFrameCount(int count);
    void SetFrame(int frame) { currentFrame = frame; }
    void SetImageAnimation(ImageAnimation mode) { animation = mode; }
    void SetOpacity(float opacity) { color.alpha = opacity; }
    // Null when the current frame is outside the list.
    Texture* GetTexture() const;
    // False exactly while a slideshow cross-fades into the next frame.
    bool IsFullImageVisible() const;
    // Draws one frame on the four corners; nothing for a frame outside the list or without a
    // texture.
    void RenderTexture(int frame, const Vector2* corners, const Color* colors, bool bilinear) const;

    int GetFrameCount() const { return static_cast<int>(frames.size()); }
    const Frame* GetFrame(int frame) const;

    Color color;
    bool bilinearFiltering = true;
    bool textureClamping = true;
    int currentFrame = 0;
    std::vector<Frame> frames;
    int animation = IA_NONE;
    float animationTime = 1.5f;
    float animationFadeTime = 1.5f;
    float animationTimer = 0.0f;

protected:
    // The frame a -1 or an index stands for; null (reported) outside the list.
    Frame* FrameAt(int frame, const char* operation);
    // The slideshow's cross-fade into the next frame, 0 outside the fade.
    float CrossFadeFactor() const;
    // The corners of the aligned rectangle as drawn.
    void GetCorners(MenuTraversalState* state, Vector2* corners) const;

private:
    static void DropTexture(Frame& frame);
};
