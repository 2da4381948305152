#pragma once
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/ShaderCache.h"

// The render thread's half of the draw path: sets GL's state from a draw command, picks the
// command's generated program and draws its vertices into the EFB. Render thread only.
class GXRenderer {
public:
    GXRenderer() = default;
    ~GXRenderer() = default;
    GXRenderer(const GXRenderer&) = delete;
    GXRenderer& operator=(const GXRenderer&) = delete;

    void Draw(const GXDrawCommand& command, u32 efbFramebuffer, u32 efbWidth, u32 efbHeight);
    // Releases the GL objects; the context must still be current.
    void Destroy();

private:
    void Prepare();
    void SetRasterState(const GXDrawCommand& command, u32 efbHeight);
    void SetUniforms(const ShaderCache::Program& program, const GXDrawCommand& command);
    void DrawPass(const GXDrawCommand& command, bool withAlphaTest);

    ShaderCache cache;
    u32 vertexArray = 0;
    u32 vertexBuffer = 0;
};
