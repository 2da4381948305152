#pragma once
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Math/Matrix4.h"
#include "Library/Util/IRect.h"

class RenderTarget;

// Off-screen drawing of the small images that stand in for distant scenery and spectators.
// While it lives, the frame buffer keeps alpha (the images need their transparent
// surroundings), the copy filter is off (it would smear the image's edge into its
// neighbour's), 2D drawing ignores render-target sizes, and the three matrices and the viewport
// are the capture's. It holds the loading screen's render lock for its whole life: captures
// run while the loading screen may draw. Everything comes back as the video mode has it when
// it goes.
class BillboardCapture {
public:
    BillboardCapture(const Matrix4& projection, const Matrix4& view, const Matrix4& world, unsigned resolution);
    ~BillboardCapture();
    BillboardCapture(const BillboardCapture&) = delete;
    BillboardCapture& operator=(const BillboardCapture&) = delete;

    // A new square target of the capture's size in the 16-bit format with alpha.
    RenderTarget* NewTarget() const;
    // Fills the square with transparent white and sets unlit texture drawing with writes of
    // alpha into the buffer; the states stay until the buffer is reset.
    void BeginImage(RenderStatesBuffer& states) const;
    // Copies the square into the target, leaving the frame buffer as it is.
    void CopyInto(RenderTarget* target) const;

    unsigned GetResolution() const { return resolution; }

private:
    IRect square;
    IRect previousViewport;
    unsigned resolution;
    bool usedRenderTargetDimensions;
    bool begunHere;
};
