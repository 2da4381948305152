#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Graphics/ImageFormat.h"

class Texture;

// A texture that frame-buffer regions are copied into. The frame-buffer target has no texture
// and stands for the screen. The target holds one reference to its texture.
class RenderTarget {
public:
    RenderTarget() = default;
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Create(int width, int height, ImageFormat format);
    // The texture shares the provider's texture memory from the offset on; FORMAT_NONE means
    // the provider texture's format. The provider must outlive this target.
    void Create(int width, int height, RenderTarget* memoryProvider, unsigned offsetInBytes,
                ImageFormat overrideFormat);
    void Destroy();

    int GetWidth() const { return int(width); }
    int GetHeight() const { return int(height); }
    // Stores the size only.
    void SetSize(int newWidth, int newHeight) {
        width = u32(newWidth);
        height = u32(newHeight);
    }
    Texture* GetTexture() const { return texture; }
    u32 GetX() const { return x; }
    u32 GetY() const { return y; }

private:
    Texture* texture = nullptr;
    u32 width = 800;
    u32 height = 600;
    u32 x = 0;
    u32 y = 0;
};
