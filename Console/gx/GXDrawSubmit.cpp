#include "Console/gx/GXDevice.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXPrimitiveRoom.h"

void GXSubmitDraw(u8 primitive, std::span<const GXVertex> vertices) {
    const GXVertexLayout layout = GXVertexLayout::FromDescription(GXDevice::Get().State().Draw().vtxDesc);
    GXPrimitiveRoom room(primitive, vertices.size(), layout);
    if (!room.IsOpen()) {
        return;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (u8* const place = room.Vertex(i)) {
            layout.Pack(vertices[i], place);
        }
    }
    room.Submit();
}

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
