/*
 * Query calls for counters kept by the shader cache, renderer and display-list cache. Each one
 * first calls Sync on the device's thread and only then reads its counter.
 */
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDrawCommand.h"

u32 GXGetCompiledProgramCount() {
    GXDevice::Get().Thread().Sync();
    return ShaderCache::CompiledCount();
}

u32 GXGetProgramLookupCount() {
    GXDevice::Get().Thread().Sync();
    return ShaderCache::LookupCount();
}

u32 GXGetStateUniformUploadCount() {
    GXDevice::Get().Thread().Sync();
    return GXRenderer::StateUniformUploads();
}

u64 GXGetStreamedVertexBytes() {
    GXDevice::Get().Thread().Sync();
    return GXRenderer::StreamedBytes();
}

u32 GXGetDisplayListDecodeCount() {
    GXDevice::Get().Thread().Sync();
    return GXDisplayListCache::DecodeCount();
}

u64 GXGetDrawnTriangleCount() {
    GXDevice::Get().Thread().Sync();
    return GXRenderer::DrawnTriangles();
}

u64 GXGetGLDrawCount() {
    GXDevice::Get().Thread().Sync();
    return GXRenderer::GLDraws();
}
