#pragma once
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/IRect.h"
#include "Library/Util/Singleton.h"

class Technique;
class Texture;

// Untextured and textured quads, triangles, lines and boxes in screen pixels, through the
// graphics hardware's immediate mode. (0, 0) is the top-left pixel of the render target and y
// grows downwards; positions arrive already converted from layout units (Align2d).
//
// Begin and End nest: a caller drawing many items opens one pass around them, and each drawing
// call still works alone, opening and closing a pass itself when none is open. Only the
// outermost Begin sets the matrices and states, so its filtering and clamping apply to
// everything inside it.
class Render2d : public Singleton<Render2d> {
public:
    // Vertex layouts of immediate drawing, shared with the immediate 3D helpers.
    enum ImmediateRenderFormat : int {
        Vertex3f = 0,
        Vertex3f_ColorRGBA8 = 1,
        Vertex3f_TexCoord2f = 2,
        Vertex3f_Normal3f_TexCoord2f = 3,
        Vertex3f_ColorRGBA8_TexCoord2f = 4,
        Vertex3f_Multi2ColorRGBA8_TexCoord2f = 5,
        Vertex3f_Multi2ColorRGBA8_Multi2TexCoord2f = 6,
        Vertex3f_Multi2TexCoord2f = 7,
        Vertex3f_Multi4TexCoord2f = 8,
        IMMEDIATE_FORMAT_COUNT = 9,
    };

    ~Render2d() override = default;

    bool Init();
    // Ends an open pass first.
    bool Exit();

    void Begin(bool useBilinearFiltering, bool clamp);
    void End();

    // Push and pop the three 2D matrices without touching render states.
    void SetMatrices();
    void ResetMatrices();

    // Matrices, vertex layout and pending states in place, so that an immediate primitive can
    // follow.
    void PrepareImmediateRendering(ImmediateRenderFormat format);

    // uvs run clockwise from the top-left (top-left, top-right, bottom-right, bottom-left);
    // null means the whole texture. A null texture draws the colour alone.
    void RenderQuad(const FRect& rect, Texture* texture, Color color, Vector2* uvs, float z,
                    bool useBilinearFiltering);
    void RenderQuad(const FRect& rect, Texture* texture, Color color, Vector2* uvs, bool useBilinearFiltering);
    void RenderQuad(const IRect& rect, Texture* texture, Color color, Vector2* uvs, bool useBilinearFiltering);
    void RenderQuad(const FRect& rect, Texture* texture, Color color, const FRect& uv, bool useBilinearFiltering);
    void RenderQuad(const FRect& rect, Color color);
    // Four corners clockwise from the top-left, each with its colour (and uv when textured).
    // A technique gets PreRender with the quad's states before the vertices (its states are
    // sent before them) and PostRender after them. Null corners draw nothing; null colours are
    // white and null uvs the whole texture, as for the triangle below.
    void RenderQuad(const Vector2* vertices, Texture* texture, const Color* colors, Vector2* uvs,
                    bool useBilinearFiltering, Technique* technique);
    void RenderTriangle(const Vector2* vertices, Texture* texture, const Color* colors, Vector2* uvs,
                        bool useBilinearFiltering);
    // Filled: the quad; otherwise four lines of width 1 along the edges.
    void RenderBox(const FRect& rect, const Color& color, bool filled);
    // A quad of the given width around the segment.
    void RenderLine(const Vector2& p1, const Vector2& p2, const Color& color, float width);

    // When false the projection covers the current viewport instead of the render target.
    void SetUseRenderTargetDimensions(bool use) { useRenderTargetDimensions = use; }
    bool GetUseRenderTargetDimensions() const { return useRenderTargetDimensions; }

    bool IsInitialised() const { return isInitialised; }
    bool IsInBegin() const { return inBegin; }
    int GetNumBegin() const { return numBegin; }
    int GetNumPushedMatrices() const { return numPushedMatrices; }

private:
    friend class Singleton<Render2d>;
    Render2d() = default;

    void SetRenderStates(bool useBilinearFiltering, bool clamp);
    // Opens a pass for one drawing call when none is open; answers whether it did.
    bool BeginIfNeeded(bool useBilinearFiltering);
    // The drawing call's own texture and combiner set-up, then the immediate preparation.
    void PrepareDraw(RenderStatesBuffer& states, Texture* texture);
    // One immediate primitive inside a pass (opened here when none is), with the call's own
    // states around it; sendVertices writes exactly vertexCount vertices.
    template <class SendVertices>
    void Draw(bool useBilinearFiltering, Texture* texture, Technique* technique, PrimitiveType type,
              unsigned int vertexCount, unsigned int primitiveCount, SendVertices sendVertices);

    bool isInitialised = false;
    bool inBegin = false;
    int numPushedMatrices = 0;
    int numBegin = 0;
    bool useRenderTargetDimensions = true;
    RenderStatesBuffer renderStatesBuffer;
};
