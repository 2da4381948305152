#include "Library/Graphics/wii/RenderDevice.h"

#include "Console/gx/DCache.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/gx/GX.h"
#include "Console/gx/GXTexObj.h"
#include "Console/sc/SC.h"
#include "Console/vi/VI.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Library/Math/Math.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Threads/Thread.h"

#include <cmath>
#include <cstring>

namespace {

// ---- The ten video modes ----

constexpr u32 TVMODE_NTSC_INT = VI_TVMODE(VI_NTSC, VI_INTERLACE);
constexpr u32 TVMODE_PAL_INT = VI_TVMODE(VI_PAL, VI_INTERLACE);
constexpr u32 TVMODE_EURGB60_INT = VI_TVMODE(VI_EURGB60, VI_INTERLACE);
constexpr u32 TVMODE_NTSC_PROG = VI_TVMODE(VI_NTSC, VI_PROGRESSIVE);
constexpr u32 TVMODE_EURGB60_PROG = VI_TVMODE(VI_EURGB60, VI_PROGRESSIVE);

constexpr GXRenderModeObj MakeMode(u32 tvMode, u16 efbHeight, u16 xfbHeight, u16 originX, u16 originY, u16 viWidth,
                                   u16 viHeight, u32 xfbMode) {
    GXRenderModeObj mode{};
    mode.viTVmode = tvMode;
    mode.fbWidth = 640;
    mode.efbHeight = efbHeight;
    mode.xfbHeight = xfbHeight;
    mode.viXOrigin = originX;
    mode.viYOrigin = originY;
    mode.viWidth = viWidth;
    mode.viHeight = viHeight;
    mode.xFBmode = xfbMode;
    mode.field_rendering = 0;
    mode.aa = 0;
    for (auto& sample : mode.sample_pattern) {
        sample[0] = 6;
        sample[1] = 6;
    }
    const u8 filter[7] = {8, 8, 10, 12, 10, 8, 8};
    for (int i = 0; i < 7; ++i) {
        mode.vfilter[i] = filter[i];
    }
    return mode;
}

constexpr GXRenderModeObj NtscModeObj = MakeMode(TVMODE_NTSC_INT, 456, 456, 25, 12, 670, 456, VI_XFBMODE_DF);
constexpr GXRenderModeObj NtscMode169Obj = MakeMode(TVMODE_NTSC_INT, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF);
constexpr GXRenderModeObj PalModeObj = MakeMode(TVMODE_PAL_INT, 456, 542, 27, 16, 666, 542, VI_XFBMODE_DF);
constexpr GXRenderModeObj PalMode169Obj = MakeMode(TVMODE_PAL_INT, 456, 542, 19, 16, 682, 542, VI_XFBMODE_DF);
constexpr GXRenderModeObj EurgbModeObj = MakeMode(TVMODE_EURGB60_INT, 456, 456, 25, 12, 670, 456, VI_XFBMODE_DF);
constexpr GXRenderModeObj EurgbMode169Obj = MakeMode(TVMODE_EURGB60_INT, 456, 456, 17, 12, 686, 456, VI_XFBMODE_DF);
constexpr GXRenderModeObj NtscProgressiveModeObj =
    MakeMode(TVMODE_NTSC_PROG, 480, 480, 25, 0, 670, 480, VI_XFBMODE_SF);
constexpr GXRenderModeObj NtscProgressiveMode169Obj =
    MakeMode(TVMODE_NTSC_PROG, 480, 480, 17, 0, 686, 480, VI_XFBMODE_SF);
constexpr GXRenderModeObj PalProgressiveModeObj =
    MakeMode(TVMODE_EURGB60_PROG, 480, 480, 27, 0, 666, 480, VI_XFBMODE_SF);
constexpr GXRenderModeObj PalProgressiveMode169Obj =
    MakeMode(TVMODE_EURGB60_PROG, 480, 480, 19, 0, 682, 480, VI_XFBMODE_SF);

constexpr int SKIP_FRAMES_AFTER_SCAN_SWITCH = 100;
// Bytes before the first index of a display list: the primitive and the vertex count.
constexpr int DISPLAY_LIST_HEADER = 3;
constexpr int DISPLAY_LIST_ALIGNMENT = 32;
constexpr float DIRECTIONAL_LIGHT_DISTANCE = 1000000.0f;

// Intensity targets take the frame's red channel, each at its own depth: a 4-bit target
// holds half the bytes of an 8-bit copy of the same size.
u32 CopyFormatOf(ImageFormat format) {
    switch (format) {
        case FORMAT_L8:
        case FORMAT_I8: return GX_CTF_R8;
        case FORMAT_I4: return GX_CTF_R4;
        default: return u32(Convert::ConvertFormat(format));
    }
}

bool ProgressiveChosen() {
    return SCGetProgressiveMode() == 1 && VIGetDTVStatus() == 1;
}

const GXRenderModeObj& Pick(const GXRenderModeObj& narrow, const GXRenderModeObj& wide) {
    return RenderDevice::IsWideScreen() ? wide : narrow;
}

// Device memory: with the heap hint, alignment, offset and group for the one allocation.
class DeviceAllocScope {
public:
    DeviceAllocScope(HeapHint hint, AllocGroup group, bool offsetFour) : offsetFour(offsetFour) {
        PushHint(hint, false);
        PushHeapAlignment(HEAPALIGNMENT_32);
        if (offsetFour) {
            PushHeapAlignmentOffset(HEAPALIGNMENT_OFFSET_4);
        }
        BeginAllocGroup(group);
    }
    ~DeviceAllocScope() {
        EndAllocGroup();
        if (offsetFour) {
            PopHeapAlignmentOffset();
        }
        PopHeapAlignment();
        PopHint();
    }
    DeviceAllocScope(const DeviceAllocScope&) = delete;
    DeviceAllocScope& operator=(const DeviceAllocScope&) = delete;

private:
    bool offsetFour;
};

unsigned char* AllocDeviceMemory(u32 bytes, HeapHint hint, AllocGroup group, bool offsetFour) {
    const DeviceAllocScope scope(hint, group, offsetFour);
    return new unsigned char[bytes];
}

// A device buffer: one allocation, a 32-bit token header, then the data (the handle).
void* AllocBuffer(u32 dataBytes, bool alignData) {
    unsigned char* block = AllocDeviceMemory(dataBytes + 4, HEAPHINT_MEM2, GetCurrentAllocGroup(), alignData);
    std::memset(block, 0, 4);
    return block + 4;
}

void WriteBigEndian16(unsigned char* at, u32 value) {
    at[0] = u8(value >> 8);
    at[1] = u8(value);
}

// Index `i` of an index stream's data, which holds its numbers in the console's byte order.
u32 ReadIndex(const unsigned char* data, int stride, AttributeType type, int i) {
    const unsigned char* at = data + i * stride;
    switch (type) {
        case ATTRIBUTETYPE_U8:
        case ATTRIBUTETYPE_S8: return *at;
        case ATTRIBUTETYPE_U32:
        case ATTRIBUTETYPE_S32: return u32(at[0]) << 24 | u32(at[1]) << 16 | u32(at[2]) << 8 | at[3];
        default: return u32(at[0]) << 8 | at[1];
    }
}

}  // namespace

RenderDevice::RenderDevice() {
    renderMode = NtscModeObj;
}

RenderDevice::~RenderDevice() {
    if (nullTexture != nullptr) {
        DestroyTexture(nullTexture, true);
        nullTexture = nullptr;
    }
    PaletteManager::Instance()->Exit();
    delete[] fifoBuffer;
    delete[] frameBuffer1;
    delete[] frameBuffer2;
}

// ---------------------------------------------------------------------------------------
// Video set-up
// ---------------------------------------------------------------------------------------

bool RenderDevice::Init() {
    isNtscMode = VIGetTvFormat() == VI_NTSC;
    if (isNtscMode) {
        CalcDefaultModeNtsc();
    } else {
        CalcDefaultModePal();
    }
    InitFifo();
    AllocateFrameBuffer();
    InitGX();
    InitVI();

    nullTexture = static_cast<TextureHandle*>(CreateTexture(4, 4, FORMAT_A8R8G8B8, 1, false, true));
    IRect whole(0, 0, 4, 4);
    int pitch = 0;
    if (void* texels = LockTexture(nullTexture, 0, whole, LOCKFLAG_SAFE, pitch)) {
        std::memset(texels, 0xFF, 4 * 4 * 4);
        UnlockTexture(nullTexture, 0);
    }

    // Stages 0 to 3 read their own constant colour and alpha.
    for (u32 stage = 0; stage < 4; ++stage) {
        GXSetTevKColorSel(GXTevStageID(stage), GXTevKColorSel(GX_TEV_KCSEL_K0 + stage));
        GXSetTevKAlphaSel(GXTevStageID(stage), GXTevKAlphaSel(GX_TEV_KASEL_K0_A + stage));
    }
    GXSetFogRangeAdj(GX_FALSE, 0, nullptr);
    WaitForToken(SetToken(), "Init");

    const int windowWidth = int(std::lround(float(renderMode.viWidth) * GetPixelRatio()));
    GraphicsManager::Instance()->Resize(windowWidth, renderMode.viHeight);
    return true;
}

void RenderDevice::CalcDefaultModeNtsc() {
    is60HzMode = true;
    if (ProgressiveChosen()) {
        renderMode = Pick(NtscProgressiveModeObj, NtscProgressiveMode169Obj);
        if (VIGetScanMode() != VI_PROGRESSIVE) {
            skipFrames = SKIP_FRAMES_AFTER_SCAN_SWITCH;
        }
        return;
    }
    renderMode = Pick(NtscModeObj, NtscMode169Obj);
}

void RenderDevice::CalcDefaultModePal() {
    if (ProgressiveChosen()) {
        renderMode = Pick(PalProgressiveModeObj, PalProgressiveMode169Obj);
        is60HzMode = true;
        if (VIGetScanMode() != VI_PROGRESSIVE) {
            skipFrames = SKIP_FRAMES_AFTER_SCAN_SWITCH;
        }
        return;
    }
    if (VIGetTvFormat() == VI_EURGB60) {
        renderMode = Pick(EurgbModeObj, EurgbMode169Obj);
        is60HzMode = true;
    } else {
        renderMode = Pick(PalModeObj, PalMode169Obj);
        is60HzMode = false;
    }
}

void RenderDevice::InitFifo() {
    delete[] fifoBuffer;
    fifoBuffer = AllocDeviceMemory(FIFO_SIZE, HEAPHINT_MEM1, ALLOCGROUP_RENDERING_FIFO, false);
    GXInit(fifoBuffer, FIFO_SIZE);
    // A fresh FIFO starts the token count: wait until the hardware holds exactly the token
    // just set, so that a number left from before cannot read as a wrap of the counter.
    const u32 token = SetToken();
    while (GXReadDrawSync() != u16(token)) {
        Thread::Sleep(0.0f);
    }
    const ScopedLock lock(tokenLock);
    lastReadToken = u16(token);
    overflowCount = 0;
}

void RenderDevice::AllocateFrameBuffer() {
    delete[] frameBuffer1;
    delete[] frameBuffer2;
    const u32 width = (u32(renderMode.fbWidth) + 15) & ~15u;
    const u32 bytes = width * renderMode.xfbHeight * 2;
    frameBuffer1 = AllocDeviceMemory(bytes, HEAPHINT_MEM2, ALLOCGROUP_FRAMEBUFFER, false);
    frameBuffer2 = AllocDeviceMemory(bytes, HEAPHINT_MEM2, ALLOCGROUP_FRAMEBUFFER, false);
    currentBuffer = frameBuffer2;
}

void RenderDevice::InitGX() {
    const f32 width = renderMode.fbWidth;
    const f32 height = renderMode.efbHeight;
    GXSetViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
    GXSetZScaleOffset(1.0f, 0.0f);
    GXSetScissor(0, 0, renderMode.fbWidth, renderMode.efbHeight);
    // The vertical scale counts its lines over the current copy source, so the source comes
    // first: the library's default source (480 lines) would give more lines than the frame
    // buffers hold.
    GXSetDispCopySrc(0, 0, renderMode.fbWidth, renderMode.efbHeight);
    const u32 lines = GXSetDispCopyYScale(GXGetYScaleFactor(renderMode.efbHeight, renderMode.xfbHeight));
    GXSetDispCopyDst(renderMode.fbWidth, u16(lines));
    GXSetCopyFilter(renderMode.aa, renderMode.sample_pattern, GX_TRUE, renderMode.vfilter);
    GXSetDispCopyGamma(GX_GM_1_0);
    if (renderMode.aa != 0) {
        GXSetPixelFmt(GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    } else {
        GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    }
    GXCopyDisp(frameBuffer2, GX_TRUE);
    const f32 identity[2][4] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    GXLoadTexMtxImm(identity, GX_TEXMTX0, GX_MTX2x4);
}

void RenderDevice::InitVI() {
    VISetBlack(GX_TRUE);
    VIWaitForRetrace();
    VIConfigure(&renderMode);
    VISetNextFrameBuffer(frameBuffer1);
    currentBuffer = frameBuffer2;
    VIFlush();
    VIWaitForRetrace();
    if ((renderMode.viTVmode & 1) != 0) {
        VIWaitForRetrace();
    }
    VISetBlack(GX_FALSE);
    retraceCount = VIGetRetraceCount();
}

bool RenderDevice::IsWideScreen() {
    return SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
}

float RenderDevice::GetPixelRatio() const {
    const bool wide = IsWideScreen();
    const u32 format = VIGetTvFormat();
    switch (format) {
        case VI_NTSC:
        case VI_EURGB60: return wide ? 1.2f : 0.9f;
        case VI_PAL: return wide ? 1.45f : 1.09f;
        default:
            Error("Unsupported tv format: %d", int(format));
            return wide ? 1.2f : 1.0f;
    }
}

// ---------------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------------

bool RenderDevice::BeginRender() {
    const f32 width = renderMode.fbWidth;
    const f32 height = renderMode.efbHeight;
    if (renderMode.field_rendering != 0) {
        GXSetViewportJitter(0.0f, 0.0f, width, height, 0.0f, 1.0f, VIGetNextField());
    } else {
        GXSetViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
    }
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    return true;
}

void RenderDevice::Present() {
    if (currentFrame < skipFrames || vsync) {
        while (VIGetRetraceCount() == retraceCount) {
            Thread::Sleep(0.0f);
        }
    }
    retraceCount = VIGetRetraceCount();

    const RenderState zWrite(RenderStates::ZWRITE, zClearFlag ? 1 : 0);
    const RenderState zTest(RenderStates::ZTEST, zClearFlag ? 1 : 0);
    GraphicsManager::Instance()->FlushRenderStates();

    GXSetColorUpdate(colorClearFlag ? GX_TRUE : GX_FALSE);
    GXCopyDisp(currentBuffer, (zClearFlag || colorClearFlag) ? GX_TRUE : GX_FALSE);
    GXSetColorUpdate(StatesCache::GetInt(RenderStates::COLOR_WRITE, 0) != 0 ? GX_TRUE : GX_FALSE);

    lastFrameFinished = frameFinished;
    frameFinished = SetToken();
    while (!TokenReached(frameFinished)) {
        Thread::Sleep(0.05f);
    }

    VISetNextFrameBuffer(currentBuffer);
    if (currentFrame < skipFrames) {
        VISetBlack(GX_FALSE);
    }
    VIFlush();
    currentBuffer = currentBuffer != frameBuffer1 ? frameBuffer1 : frameBuffer2;
    ++currentFrame;
}

void RenderDevice::Sync() {
    WaitForToken(SetToken(), "Sync");
}

void RenderDevice::CopyToRenderTarget(void* texHandle, const IRect& srcRect, const IRect&, bool clearFrameBuffer,
                                      bool clearZBuffer, const Color& color) {
    TextureHandle* texture = static_cast<TextureHandle*>(texHandle);
    if (texture == nullptr || texture->buffer == nullptr) {
        Error("CopyToRenderTarget: the target has no texture memory");
        return;
    }
    if (!manualCopySync) {
        CopySync();
    }
    GXSetTexCopySrc(u16(srcRect.x), u16(srcRect.y), u16(srcRect.width), u16(srcRect.height));
    const bool halve = !(srcRect.width <= texture->width && srcRect.height <= texture->height);
    const u32 copyFormat = CopyFormatOf(texture->format);
    GXSetTexCopyDst(u16(texture->width), u16(texture->height), copyFormat, halve ? GX_TRUE : GX_FALSE);
    {
        const RenderState zWrite(RenderStates::ZWRITE, clearZBuffer ? 1 : 0);
        const RenderState zTest(RenderStates::ZTEST, clearZBuffer ? 1 : 0);
        GraphicsManager::Instance()->FlushRenderStates();
        GXSetCopyClear(Convert::ConvertColor(color), clearZ);
        GXSetColorUpdate(clearFrameBuffer ? GX_TRUE : GX_FALSE);
        GXCopyTex(texture->buffer, (clearFrameBuffer || clearZBuffer) ? GX_TRUE : GX_FALSE);
        GXSetColorUpdate(StatesCache::GetInt(RenderStates::COLOR_WRITE, 0) != 0 ? GX_TRUE : GX_FALSE);
        if (!manualCopySync) {
            CopySync();
        }
    }
}

void RenderDevice::CopySync() {
    GXPixModeSync();
    GXInvalidateTexAll();
}

void RenderDevice::SetViewPort(float x, float y, float width, float height, float nearZ, float farZ) {
    GXSetViewport(x, y, width, height, nearZ, farZ);
}

void RenderDevice::SetScissorRect(const IRect& rect) {
    GXSetScissor(u32(rect.x), u32(rect.y), u32(rect.width), u32(rect.height));
}

bool RenderDevice::Supports(Capability capability) {
    switch (capability) {
        case CAPABILITY_HARDWARE_TRANSFORM:
        case CAPABILITY_DISPLAY_LISTS:
        case CAPABILITY_INDEXED_ATTRIBUTES:
        case CAPABILITY_NON_POW2_TEXTURES:
        case CAPABILITY_RENDER_TO_TEXTURE:
        case CAPABILITY_TEXTURE_PALETTES: return true;
        default: return false;
    }
}

void RenderDevice::Clear(const IRect&, bool, Color, bool, float) {}

// ---------------------------------------------------------------------------------------
// Fences
// ---------------------------------------------------------------------------------------

u32 RenderDevice::SetToken() {
    const ScopedLock lock(tokenLock);
    const u32 token = lockToken;
    GXSetDrawSync(u16(token & 0xFFFF));
    ++lockToken;
    return token;
}

u32 RenderDevice::AddToken() {
    return SetToken();
}

u32 RenderDevice::GetToken() {
    // Read and stored as one step: a value read before another thread's later one and stored
    // after it would count a wrap that never happened.
    const ScopedLock lock(tokenLock);
    const u16 value = GXReadDrawSync();
    if (value < lastReadToken) {
        ++overflowCount;
    }
    lastReadToken = value;
    return u32(value) + overflowCount * 65536u;
}

bool RenderDevice::TokenReached(u32 token) {
    const u32 current = GetToken();
    return current >= token || token - current > TOKEN_WINDOW;
}

void RenderDevice::WaitForToken(u32 token, const char*) {
    while (!TokenReached(token)) {
        Thread::Sleep(0.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Batches
// ---------------------------------------------------------------------------------------

int RenderDevice::CalcLength(int attributeCount, int indexStride, int count, PrimitiveType type) {
    const int indices = int(GraphicsManager::PrimitiveCountToIndexCount(unsigned(count < 0 ? 0 : count), type));
    const int bytes = indexStride * indices * attributeCount + DISPLAY_LIST_HEADER;
    return (bytes + DISPLAY_LIST_ALIGNMENT - 1) & ~(DISPLAY_LIST_ALIGNMENT - 1);
}

unsigned char* RenderDevice::AllocDisplayList(int length) {
    return AllocDeviceMemory(u32(length < 0 ? 0 : length), HEAPHINT_MEM2, GetCurrentAllocGroup(), false);
}

Batch* RenderDevice::CreateBatch(const VertexDescriptor& descriptor, AttributeStream* indexStream, int baseVertexIndex,
                                 int minIndex, int numVertices, int startIndex, int primitiveCount,
                                 PrimitiveType primitiveType, bool syncFlush) {
    if (indexStream == nullptr) {
        Error("CreateBatch: no index stream");
        return nullptr;
    }
    Batch* batch = nullptr;
    if (indexStream->IsDirectData()) {
        // The stream's data is a display list already, and its size counts the list's bytes
        // whatever its element type says.
        const int length = indexStream->GetSize() > 0 ? indexStream->GetSize() : 0;
        batch = new Batch(static_cast<unsigned char*>(indexStream->GetHandle()), length, length, false);
        batch->indexStream = indexStream;
    } else {
        // Every index is written with 16 bits, whatever the stream holds.
        const int length = CalcLength(descriptor.GetDescriptionCount(), 2, primitiveCount, primitiveType);
        unsigned char* list = AllocDisplayList(length);
        const bool filled = FillDisplayList(list, length, indexStream, descriptor, baseVertexIndex, minIndex,
                                            numVertices, startIndex, primitiveCount, primitiveType);
        if (!filled) {
            delete[] list;
            return nullptr;
        }
        batch = new Batch(list, length, length, true);
    }
    if (syncFlush) {
        DCFlushRange(batch->displayList, u32(batch->length));
    } else {
        DCFlushRangeNoSync(batch->displayList, u32(batch->length));
    }
    return batch;
}

bool RenderDevice::FillDisplayList(unsigned char* displayList, int length, AttributeStream* indexStream,
                                   const VertexDescriptor& descriptor, int baseVertexIndex, int, int, int startIndex,
                                   int primitiveCount, PrimitiveType primitiveType) {
    if (displayList == nullptr || length < DISPLAY_LIST_HEADER || indexStream == nullptr) {
        return false;
    }
    std::memset(displayList, 0, size_t(length));
    const int attributes = descriptor.GetDescriptionCount();
    const int count = int(GraphicsManager::PrimitiveCountToIndexCount(
        unsigned(primitiveCount < 0 ? 0 : primitiveCount), primitiveType));
    if (count > 0xFFFF || DISPLAY_LIST_HEADER + count * attributes * 2 > length) {
        Error("Display list of %d indices does not fit %d bytes", count, length);
        return false;
    }
    if (startIndex < 0 || startIndex + count > indexStream->GetSize()) {
        Error("Display list indices %d..%d lie outside the index stream of %d", startIndex, startIndex + count,
              indexStream->GetSize());
        return false;
    }
    if (!indexStream->Lock(0, -1, LOCKFLAG_READONLY)) {
        return false;
    }
    const unsigned char* data = static_cast<const unsigned char*>(indexStream->GetLockedData());
    const AttributeDescription& desc = indexStream->GetDescription();
    const int stride = desc.stride > 0 ? desc.stride : desc.GetComponentSize();
    bool inRange = data != nullptr;
    displayList[0] = Convert::ConvertPrimitiveType(primitiveType);
    WriteBigEndian16(displayList + 1, u32(count));
    unsigned char* out = displayList + DISPLAY_LIST_HEADER;
    for (int i = 0; inRange && i < count; ++i) {
        const i64 index = i64(ReadIndex(data + desc.startOffset, stride, desc.type, startIndex + i)) + baseVertexIndex;
        if (index < 0 || index > 0xFFFF) {
            Error("Display list index %lld does not fit 16 bits", static_cast<long long>(index));
            inRange = false;
            break;
        }
        for (int a = 0; a < attributes; ++a) {
            WriteBigEndian16(out, u32(index));
            out += 2;
        }
    }
    indexStream->Unlock();
    if (!inRange) {
        std::memset(displayList, 0, size_t(length));
    }
    return inRange;
}

u32 RenderDevice::RenderBatch(Batch* batch) {
    if (batch == nullptr || batch->displayList == nullptr) {
        return lockToken;
    }
    GXCallDisplayList(batch->displayList, u32(batch->length));
    const u32 token = SetToken();
    StampActiveResources(token, batch);
    return token;
}

void RenderDevice::StampActiveResources(u32 token, Batch* batch) {
    batch->renderToken = token;
    if (batch->indexStream != nullptr && !batch->indexStream->IsDirectData() &&
        batch->indexStream->GetHandle() != nullptr) {
        *BufferHeader(batch->indexStream->GetHandle()) = token;
    }
    for (TextureHandle* texture : textures) {
        if (texture != nullptr) {
            texture->renderToken = token;
        }
    }
    for (int i = 0; i < activeBufferCount; ++i) {
        if (activeBuffers[i] != nullptr) {
            *BufferHeader(activeBuffers[i]) = token;
        }
    }
}

void RenderDevice::DestroyBatch(Batch* batch) {
    if (batch == nullptr) {
        return;
    }
    WaitForToken(batch->renderToken, "DestroyBatch");
    delete batch;
}

// ---------------------------------------------------------------------------------------
// Buffers
// ---------------------------------------------------------------------------------------

u32* RenderDevice::BufferHeader(const void* handle) {
    return reinterpret_cast<u32*>(const_cast<unsigned char*>(static_cast<const unsigned char*>(handle)) - 4);
}

u32 RenderDevice::GetBufferToken(const void* handle) {
    return handle != nullptr ? *BufferHeader(handle) : 0;
}

u32 RenderDevice::CalcVertexBufferAllocation(int length) {
    const u32 bytes = length < 0 ? 0u : u32(length);
    return ((bytes + 31u) & ~31u) + 4u;
}

void* RenderDevice::CreateVertexBuffer(int length) {
    if (length < 0) {
        Error("CreateVertexBuffer: negative length %d", length);
    }
    // The data after the header starts on a 32-byte boundary.
    return AllocBuffer(CalcVertexBufferAllocation(length) - 4u, true);
}

void* RenderDevice::CreateIndexBuffer(int indexCount, const AttributeDescription& attrDesc) {
    if (indexCount < 0) {
        Error("CreateIndexBuffer: negative count %d", indexCount);
        indexCount = 0;
    }
    return AllocBuffer(u32(indexCount) * u32(attrDesc.GetComponentSize()), false);
}

bool RenderDevice::SupportsIndexType(const AttributeDescription& desc) const {
    return desc.type != ATTRIBUTETYPE_U32;
}

void RenderDevice::DestroyBuffer(void* handle) {
    if (handle == nullptr) {
        return;
    }
    WaitForToken(*BufferHeader(handle), "DestroyBuffer");
    for (unsigned char*& active : activeBuffers) {
        if (active == handle) {
            active = nullptr;
        }
    }
    delete[] (static_cast<unsigned char*>(handle) - 4);
}

void* RenderDevice::LockBuffer(void* handle, int offset, int, LockFlag flag) {
    if (handle == nullptr) {
        return nullptr;
    }
    if (flag != LOCKFLAG_READONLY && flag != LOCKFLAG_NOOVERWRITE) {
        WaitForToken(*BufferHeader(handle), "LockBuffer");
    }
    return static_cast<unsigned char*>(handle) + offset;
}

void RenderDevice::UnlockBuffer(void* handle, int offset, int size, LockFlag flag) {
    if (handle == nullptr || flag == LOCKFLAG_READONLY || size <= 0) {
        return;
    }
    DCFlushRange(static_cast<unsigned char*>(handle) + offset, u32(size));
    GXInvalidateVtxCache();
}

void RenderDevice::SetActiveVertexUnit(VertexUnit* vu) {
    if (vu == nullptr) {
        return;
    }
    GXClearVtxDesc();
    const VertexDescriptor& descriptor = vu->GetDescriptor();
    int count = descriptor.GetDescriptionCount();
    if (count > MAX_ACTIVE_BUFFERS) {
        Error("A vertex unit of %d attributes exceeds the %d the device binds", count, MAX_ACTIVE_BUFFERS);
        count = MAX_ACTIVE_BUFFERS;
    }
    for (int i = 0; i < count; ++i) {
        const AttributeDescription& desc = descriptor.GetDescription(i);
        AttributeStream* stream = vu->GetVertexStream(i);
        unsigned char* handle = stream != nullptr ? static_cast<unsigned char*>(stream->GetHandle()) : nullptr;
        const GXAttr attribute = Convert::ConvertUsage(desc);
        GXSetVtxDesc(attribute, GX_INDEX16);
        GXSetVtxAttrFmt(GX_VTXFMT0, attribute, Convert::CalcComponents(desc), Convert::ConvertType(desc),
                        u8(desc.frac));
        GXSetArray(attribute, handle != nullptr ? handle + desc.startOffset : nullptr, u8(desc.stride));
        // Data used in place (a caller's memory) has no token header to stamp.
        activeBuffers[i] = stream != nullptr && !stream->IsDirectData() ? handle : nullptr;
    }
    activeBufferCount = count;
}

// ---------------------------------------------------------------------------------------
// Textures
// ---------------------------------------------------------------------------------------

void* RenderDevice::CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool,
                                  bool preAllocMemory) {
    TextureHandle* handle = new TextureHandle(width, height, format, mipLevels, preAllocMemory);
    handle->renderToken = 0;
    return handle;
}

void RenderDevice::DestroyTexture(void* handle, bool freeObj) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return;
    }
    WaitForToken(texture->renderToken, "DestroyTexture");
    for (TextureHandle*& bound : textures) {
        if (bound == texture) {
            bound = nullptr;
        }
    }
    if (freeObj) {
        delete texture;
    }
}

void RenderDevice::SetTextureDataPointer(void* handle, unsigned char* dataPtr, unsigned char* palettePtr,
                                         int paletteMode) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return;
    }
    WaitForToken(texture->renderToken, "SetTextureDataPointer");
    // SetBuffer clears the stages that hold a handle owning its texels; they are given back
    // below and load the changed object again.
    const unsigned stages = StagesHolding(texture);
    if (texture->lut == -1) {
        texture->SetBuffer(dataPtr);
        if (palettePtr != nullptr) {
            SetPalette(texture, reinterpret_cast<unsigned long*>(palettePtr), paletteMode);
        }
    } else {
        GXInitTexObjData(&texture->texObj, dataPtr);
        // Locks write where the object reads, and a map holding the old object loads it anew.
        texture->buffer = dataPtr;
        texture->isBoundTo = -1;
        // The new pixels reach the graphics processor as after a write through a lock.
        texture->Unlock(0);
    }
    ReloadOnStages(texture, stages);
}

unsigned RenderDevice::StagesHolding(const TextureHandle* texture) const {
    unsigned stages = 0;
    for (int stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        if (textures[stage] == texture) {
            stages |= 1u << stage;
        }
    }
    return stages;
}

void RenderDevice::ReloadOnStages(TextureHandle* texture, unsigned stages) {
    // A texture map keeps a copy of the object as it was loaded. The stage's sampler set-up
    // loads the changed object at the next flush, on the thread that draws.
    for (int stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        if ((stages & (1u << stage)) != 0) {
            textures[stage] = texture;
            StatesCache::FlagGroup(RenderStates::StageGroup(stage, RenderStates::GROUP_OFFSET_SAMPLER));
        }
    }
}

void RenderDevice::SetPalette(void* handle, unsigned long* pal, int paletteMode) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return;
    }
    PaletteManager* palettes = PaletteManager::Instance();
    const u32 slot = palettes->Add(pal, paletteMode);
    if (slot == PaletteManager::NO_SLOT) {
        // Reported by the palette manager; the texture keeps the palette it had.
        return;
    }
    if (int(slot) == texture->lut) {
        // The texture already held a use of this slot; Add took another.
        palettes->Remove(slot);
        return;
    }
    if (texture->lut != -1) {
        palettes->Remove(unsigned(texture->lut));
    }
    texture->SetLut(int(slot));
    ReloadOnStages(texture, StagesHolding(texture));
}

void* RenderDevice::LockTexture(void* handle, int mipLevel, IRect& rect, LockFlag lockFlag, int& outPitch) {
    TextureHandle* texture = static_cast<TextureHandle*>(handle);
    if (texture == nullptr) {
        return nullptr;
    }
    if (lockFlag != LOCKFLAG_READONLY && lockFlag != LOCKFLAG_NOOVERWRITE) {
        WaitForToken(texture->renderToken, "LockTexture");
    }
    return texture->Lock(rect, mipLevel, lockFlag, outPitch);
}

void RenderDevice::UnlockTexture(void* handle, int level) {
    if (handle != nullptr) {
        static_cast<TextureHandle*>(handle)->Unlock(level);
    }
}

void RenderDevice::SetActiveTexture(int textureStage, void* handle) {
    if (textureStage < 0 || textureStage >= TEXTURE_STAGE_COUNT) {
        Error("SetActiveTexture: no texture stage %d", textureStage);
        return;
    }
    TextureHandle* texture = handle != nullptr ? static_cast<TextureHandle*>(handle) : nullTexture;
    TextureHandle*& bound = textures[textureStage];
    if (bound == texture) {
        return;
    }
    if (bound != nullptr) {
        bound->Unbind();
    }
    if (texture != nullptr) {
        texture->Bind(textureStage);
    }
    bound = texture;
}

TextureHandle* RenderDevice::GetActiveTexture(int textureStage) const {
    return textureStage >= 0 && textureStage < TEXTURE_STAGE_COUNT ? textures[textureStage] : nullptr;
}

bool RenderDevice::SupportsFormat(ImageFormat format) const {
    switch (format) {
        case FORMAT_I8:
        case FORMAT_R5G6B5:
        case FORMAT_RGB5A3:
        case FORMAT_A8R8G8B8:
        case FORMAT_DXT1:
        case FORMAT_L8:
        case FORMAT_LA8:
        case FORMAT_L4: return true;
        default: return false;
    }
}

// ---------------------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------------------

void RenderDevice::ApplyWorldViewMatrix(const Matrix4& world, const Matrix4& view) {
    worldMatrix = world;
    viewMatrix = view;
    SetModelViewMatrix(world, view);
}

void RenderDevice::SetModelViewMatrix(const Matrix4& world, const Matrix4& view) {
    Matrix4 affineWorld = world;
    Matrix4 affineView = view;
    for (Matrix4* m : {&affineWorld, &affineView}) {
        (*m)[0][3] = 0.0f;
        (*m)[1][3] = 0.0f;
        (*m)[2][3] = 0.0f;
        (*m)[3][3] = 1.0f;
    }
    f32 hardware[3][4];
    Convert::ConvertMatrix(affineWorld * affineView, hardware);
    // The engine's eye looks along +z; the hardware's along -z.
    for (f32& value : hardware[2]) {
        value = -value;
    }
    GXLoadPosMtxImm(hardware, GX_PNMTX0);
    GXLoadNrmMtxImm(hardware, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

void RenderDevice::ApplyProjectionMatrix(const Matrix4& m) {
    const bool perspective = std::fabs(m[3][3]) <= Math::FLOAT_EPSILON;
    SetProjection(m, perspective);
}

void RenderDevice::SetProjection(const Matrix4& m, bool isPerspective) {
    projectionMatrix = m;
    // Fog depends on the near and far planes.
    StatesCache::FlagGroup(RenderStates::GROUP_FOG);
    f32 hardware[4][4];
    if (isPerspective) {
        Convert::ConvertPerspectiveMatrix(m, hardware);
    } else {
        Convert::ConvertMatrix(m, hardware);
    }
    GXSetProjection(hardware, isPerspective ? GX_PERSPECTIVE : GX_ORTHOGRAPHIC);
}

void RenderDevice::ApplyTextureMatrix(const Matrix4& matrix, int textureStage) {
    if (textureStage < 0 || textureStage >= TEXTURE_STAGE_COUNT) {
        Error("ApplyTextureMatrix: no texture stage %d", textureStage);
        return;
    }
    textureMatrices[textureStage] = matrix;
    dirtyTextureMatrix[textureStage] = true;
}

void RenderDevice::SetTextureMatricesDirty() {
    for (bool& dirty : dirtyTextureMatrix) {
        dirty = true;
    }
}

void RenderDevice::FlushTextureMatrices() {
    for (int stage = 0; stage < TEXTURE_STAGE_COUNT; ++stage) {
        const int source = StatesCache::GetInt(RenderStates::COMBINER_TEXCOORDSOURCE, u8(stage));
        if (source >= TEXCOORDSOURCE_GENERATED) {
            ApplyTextureMatrixHW(worldMatrix * textureMatrices[stage], stage);
        } else if (dirtyTextureMatrix[stage]) {
            ApplyTextureMatrixHW(textureMatrices[stage], stage);
        }
    }
}

void RenderDevice::ApplyTextureMatrixHW(const Matrix4& m, int textureStage) {
    const u32 slot = TextureMatrixSlot(textureStage);
    const int transform = StatesCache::GetInt(RenderStates::COMBINER_TRANSFORM, u8(textureStage));
    if (transform == TRANSFORM_PROJECTIVE) {
        f32 t[4][4];
        Convert::ConvertMatrix(m * Matrix4::CreateScale(1.0f, 1.0f, -1.0f), t);
        for (int c = 0; c < 4; ++c) {
            t[2][c] = t[3][c];
        }
        GXLoadTexMtxImm(t, slot, GX_MTX3x4);
    } else if (transform == TRANSFORM_MATRIX) {
        f32 t[3][4];
        Convert::ConvertMatrix(m, t);
        GXLoadTexMtxImm(t, slot, GX_MTX2x4);
    }
    dirtyTextureMatrix[textureStage] = false;
}

// ---------------------------------------------------------------------------------------
// Lights
// ---------------------------------------------------------------------------------------

void RenderDevice::SetActiveLight(int slot, Light* light) {
    if (slot < 0 || slot >= LIGHT_COUNT) {
        Error("SetActiveLight: no light slot %d", slot);
        return;
    }
    lights[slot] = light;
    StatesCache::FlagGroup(RenderStates::GROUP_LIGHTING);
}

Light* RenderDevice::GetLight(int slot) const {
    return slot >= 0 && slot < LIGHT_COUNT ? lights[slot] : nullptr;
}

void RenderDevice::UpdateLights(bool useVertexColor) {
    const bool lighting = StatesCache::GetInt(RenderStates::LIGHTING, 0) == 1;
    u32 mask = 0;
    if (lighting) {
        const GXColor ambientState = Convert::ConvertColor(int(StatesCache::Get(RenderStates::AMBIENT, 0).asDWORD));
        Color ambient(int(ambientState.r), int(ambientState.g), int(ambientState.b), int(ambientState.a));
        for (int slot = 0; slot < LIGHT_COUNT; ++slot) {
            const Light* light = lights[slot];
            if (light == nullptr || !light->enabled) {
                continue;
            }
            Vector3 position = viewMatrix * light->position;
            position.z = -position.z;
            if (light->type == Light::LIGHTTYPE_DIRECTIONAL) {
                // A world direction enters eye space as the normals do: turned by the view's
                // rotation alone (its inverse would turn the light to the other side whenever
                // the camera turns). The hardware's eye looks along -z like the positions above.
                const Vector3& d = light->direction;
                const Matrix4& v = viewMatrix;
                Vector3 direction(d.x * v[0][0] + d.y * v[1][0] + d.z * v[2][0],
                                  d.x * v[0][1] + d.y * v[1][1] + d.z * v[2][1],
                                  -(d.x * v[0][2] + d.y * v[1][2] + d.z * v[2][2]));
                position = Vector3(-direction.x * DIRECTIONAL_LIGHT_DISTANCE, -direction.y * DIRECTIONAL_LIGHT_DISTANCE,
                                   -direction.z * DIRECTIONAL_LIGHT_DISTANCE);
            }
            mask |= 1u << slot;
            ambient += light->ambient;
            GXLightObj object{};
            GXInitLightColor(&object, Convert::ConvertColor(light->diffuse));
            GXInitLightPos(&object, position.x, position.y, position.z);
            GXLoadLightObjImm(&object, 1u << slot);
        }
        const GXColor white{255, 255, 255, 255};
        const GXColor ambientColor = Convert::ConvertColor(ambient);
        GXSetChanMatColor(GX_COLOR0A0, white);
        GXSetChanMatColor(GX_COLOR1A1, white);
        GXSetChanAmbColor(GX_COLOR0A0, ambientColor);
        GXSetChanAmbColor(GX_COLOR1A1, ambientColor);
    }
    GXSetChanCtrl(GX_COLOR0A0, (lighting || useVertexColor) ? GX_TRUE : GX_FALSE, lighting ? GX_SRC_REG : GX_SRC_VTX,
                  GX_SRC_REG, mask, GX_DF_CLAMP, GX_AF_NONE);
}
