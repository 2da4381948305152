/*
 * Fronts the render device for the rest of the engine: it keeps the matrix stacks, texture
 * matrices, current vertex unit and index stream, viewport and screen-mode table, and forwards
 * work to RenderDevice and the states cache. Many calls do nothing, or report an error, while no
 * device exists, so the manager can be built and queried before Init and after Exit. Matrix and
 * texture changes only set dirty flags; RenderBatch runs ApplyMatrices and FlushRenderStates
 * before every draw, which send what changed. A frame runs BeginRender, draws, EndRender, Present.
 */
#include "Library/Graphics/GraphicsManager.h"

#include "Console/gx/GXDevice.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/3d/AttributeDescription.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"

#include <cstring>

namespace {

// The name serves the string conversions; width and height seed screenModeSettings.
struct ScreenModeEntry {
    const char* name;
    int width;
    int height;
};

// In ScreenMode order. The television modes keep the console's 640-pixel frame buffer:
// interlaced ones are 456 lines high, progressive ones 480.
constexpr ScreenModeEntry SCREEN_MODES[SCREEN_MODE_COUNT] = {
    {"640_480", 640, 480},     {"800_600", 800, 600},       {"1024_576", 1024, 576},
    {"1024_768", 1024, 768},   {"1280_1024", 1280, 1024},   {"PAL_4_3", 640, 456},
    {"PAL_16_9", 640, 456},    {"PAL_4_3_P", 640, 480},     {"PAL_16_9_P", 640, 480},
    {"NTSC_4_3", 640, 456},    {"NTSC_16_9", 640, 456},     {"NTSC_4_3_P", 640, 480},
    {"NTSC_16_9_P", 640, 480},
};

// The layout every 2D screen is designed on.
constexpr float REFERENCE_WIDTH = 1024.0f;
// 1024 by 576 is a 16:9 design space that Align2d scales onto the real target.
constexpr float REFERENCE_HEIGHT = 576.0f;
// Capacity reserved for each stack at Init, so up to 64 entries can be pushed without
// reallocating.
constexpr size_t MATRIX_STACK_RESERVE = 64;
// Two representable steps below 1: in front of the far plane that a depth clear writes.
constexpr float COLOR_REGION_DEPTH = 0.9999998807907104f;

// Callers pass signed stages cast to unsigned, so -1 becomes a huge value and this single compare
// rejects it.
bool IsStage(unsigned stage) {
    return stage < unsigned(GraphicsManager::TEXTURE_STAGE_COUNT);
}

}  // namespace

// Every dirty flag starts set so the first flush sends everything; the framebuffer target takes
// the default window size until Init replaces it with the device's screen size.
GraphicsManager::GraphicsManager() {
    for (bool& flag : dirty) {
        flag = true;
    }
    framebufferRenderTarget = new RenderTarget();
    framebufferRenderTarget->SetSize(DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT);
    renderTarget = framebufferRenderTarget;
    for (int mode = 0; mode < SCREEN_MODE_COUNT; ++mode) {
        // Width goes in x and height in y, which is where GetFramebufferWidth and
        // GetFramebufferHeight read them.
        screenModeSettings[mode] = IRect(SCREEN_MODES[mode].width, SCREEN_MODES[mode].height, 0, 0);
    }
}

GraphicsManager::~GraphicsManager() {
    // The device is taken down by Exit. One still alive here outlived the graphics library
    // (static destruction at program end): destroying it would wait for fences the stopped
    // hardware never reaches, so it is left to the end of the process.
    delete framebufferRenderTarget;
}

// ---------------------------------------------------------------------------------------
// Lifetime
// ---------------------------------------------------------------------------------------

bool GraphicsManager::Init(void*) {
    // A second Init changes nothing and still reports success.
    if (renderDevice != nullptr) {
        Warning("GraphicsManager::Init: already initialised");
        return true;
    }
    // Exit deletes the framebuffer target, so a later Init rebuilds it at the size last given to
    // Resize.
    if (framebufferRenderTarget == nullptr) {
        framebufferRenderTarget = new RenderTarget();
        framebufferRenderTarget->SetSize(windowWidth, windowHeight);
    }
    renderTarget = framebufferRenderTarget;
    for (bool& flag : dirty) {
        flag = true;
    }
    wasLost = false;

    renderDevice = new RenderDevice();
    // VSync is applied before device Init, so a choice stored through SetVSync while no device
    // existed takes effect from the start.
    renderDevice->SetVSync(vsync);
    renderDevice->Init();

    // From here on the target and viewport follow the device's actual screen size rather than the
    // window size.
    const int width = renderDevice->GetScreenWidth();
    const int height = renderDevice->GetScreenHeight();
    framebufferRenderTarget->SetSize(width, height);
    viewPort = IRect(0, 0, width, height);

    // Each stack is reset to a single identity and left clean; only the projection set below is
    // marked dirty, so world and view reach the hardware once something changes them.
    for (std::vector<Matrix4>& stack : matrixStacks) {
        stack.clear();
        stack.reserve(MATRIX_STACK_RESERVE);
        stack.push_back(Matrix4::IDENTITY);
    }
    for (bool& flag : matrixDirty) {
        flag = false;
    }
    Matrix4 projection;
    // A 45 degree field of view (PI/4), aspect 1.33, near plane 5 and far plane 10000.
    projection.BuildPerspective(Math::PI * 0.25f, 1.33f, 5.0f, 10000.0f, true);
    SetMatrix(projection, MATRIXSTACK_PROJECTION);

    InitDefaultRenderStates();
    // Run after the target is resized, so the 2D scale is computed from the device's screen size.
    SetReferenceScreen();
    return true;
}

void GraphicsManager::SetVSync(bool enable) {
    // Stored even without a device, so the next Init applies it.
    vsync = enable;
    if (renderDevice != nullptr) {
        renderDevice->SetVSync(enable);
    }
}

void GraphicsManager::Exit() {
    // The texture manager is shut down before the device is deleted, and every pointer is cleared
    // so later calls see no device.
    delete framebufferRenderTarget;
    framebufferRenderTarget = nullptr;
    TextureManager::Instance()->Exit();
    delete renderDevice;
    renderDevice = nullptr;
    for (std::vector<Matrix4>& stack : matrixStacks) {
        // Swapping with an empty vector frees the storage, which clear alone would keep.
        std::vector<Matrix4>().swap(stack);
    }
    renderTarget = nullptr;
    currentVertexUnit = nullptr;
    currentIndexStream = nullptr;
    inBeginRender = false;
}

// ---------------------------------------------------------------------------------------
// Screen modes and window
// ---------------------------------------------------------------------------------------

const char* GraphicsManager::ScreenModeToString(ScreenMode mode) const {
    // Out-of-range modes give nullptr rather than reading past the table.
    return IsMode(mode) ? SCREEN_MODES[mode].name : nullptr;
}

// A null or unknown string gives SCREEN_MODE_COUNT, which serves as the not-found value; names are
// compared exactly and case-sensitively.
ScreenMode GraphicsManager::StringToScreenMode(const char* modeStr) const {
    if (!modeStr) {
        return SCREEN_MODE_COUNT;
    }
    for (int mode = 0; mode < SCREEN_MODE_COUNT; ++mode) {
        if (std::strcmp(SCREEN_MODES[mode].name, modeStr) == 0) {
            return static_cast<ScreenMode>(mode);
        }
    }
    return SCREEN_MODE_COUNT;
}

int GraphicsManager::GetFramebufferWidth(ScreenMode mode) const {
    return IsMode(mode) ? screenModeSettings[mode].x : 0;
}

int GraphicsManager::GetFramebufferHeight(ScreenMode mode) const {
    return IsMode(mode) ? screenModeSettings[mode].y : 0;
}

void GraphicsManager::Resize(int width, int height) {
    // Sizes below 2 become 1: 0 and 1 both give 1, while 2 stays 2. The target's size is not
    // changed here; only the reference screen is recomputed from the target's current size.
    windowWidth = width < 2 ? 1 : width;
    windowHeight = height < 2 ? 1 : height;
    SetReferenceScreen();
}

void GraphicsManager::SetReferenceScreen() {
    // No target exists before the first Init completes its setup after Exit, so there is nothing
    // to scale against.
    if (framebufferRenderTarget == nullptr) {
        return;
    }
    Align2d::SetReferenceScreen(REFERENCE_WIDTH, REFERENCE_HEIGHT, float(framebufferRenderTarget->GetWidth()),
                                float(framebufferRenderTarget->GetHeight()));
    Align2d::CalcSafeArea();
}

// ---------------------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------------------

bool GraphicsManager::BeginRender() {
    // The device can refuse a frame; then nothing is forced and inBeginRender stays false.
    if (renderDevice == nullptr || !renderDevice->BeginRender()) {
        return false;
    }
    // Code that drew behind the cache set the lost flag and forced the states itself; they
    // are forced once more here, one frame later, for whatever it changed after that.
    if (wasLost) {
        ForceStates();
        renderDevice->SetLost(false);
    }
    wasLost = renderDevice->WasLost();
    inBeginRender = true;
    return true;
}

void GraphicsManager::EndRender() {
    if (renderDevice != nullptr) {
        renderDevice->EndRender();
    }
    // Unbinds the vertex unit and index stream, so no frame starts with the previous frame's
    // buffers still bound.
    SetVertexUnit(nullptr, false);
    SetIndexStream(nullptr, false);
    inBeginRender = false;
}

void GraphicsManager::Present() {
    if (renderDevice != nullptr) {
        renderDevice->Present();
    }
}

void GraphicsManager::Sync() {
    if (renderDevice != nullptr) {
        renderDevice->Sync();
    }
}

void GraphicsManager::ReleaseUnusedMemory(void (*alsoRelease)()) {
    // Without a device the render thread is not started only for this.
    if (renderDevice != nullptr) {
        GXDevice::Get().ReleaseUnusedMemory(alsoRelease);
    } else if (alsoRelease != nullptr) {
        alsoRelease();
    }
}

// Sends everything regardless of the caches: the forced states flush comes first, then the normal
// flush, then the current vertex unit and index stream are rebound even though they did not
// change.
void GraphicsManager::ForceStates() {
    if (renderDevice == nullptr) {
        return;
    }
    renderDevice->SetTextureMatricesDirty();
    StatesCache::ForceFlush();
    FlushRenderStates();
    SetVertexUnit(currentVertexUnit, true);
    SetIndexStream(currentIndexStream, true);
}

void GraphicsManager::FlushRenderStates() {
    if (renderDevice == nullptr) {
        return;
    }
    renderDevice->FlushTextureMatrices();
    StatesCache::Flush();
    FlushTextures();
    // All flags are cleared once the states and textures have been sent, the vertex unit flag
    // included.
    for (bool& flag : dirty) {
        flag = false;
    }
}

// ---------------------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------------------

void GraphicsManager::PushMatrix(MatrixStack matrixStack) {
    // An empty stack only occurs after Exit, when there is no top to copy.
    if (!IsStack(matrixStack) || matrixStacks[matrixStack].empty()) {
        Error("PushMatrix: no matrix stack %d", int(matrixStack));
        return;
    }
    std::vector<Matrix4>& stack = matrixStacks[matrixStack];
    // The top is copied first, so the pushed value never refers into storage that push_back may
    // reallocate; the top value is unchanged, so nothing is marked dirty.
    const Matrix4 top = stack.back();
    stack.push_back(top);
}

void GraphicsManager::PopMatrix(MatrixStack matrixStack) {
    // At least one entry must remain, so a stack of size 1 reports an error instead of popping.
    if (!IsStack(matrixStack) || matrixStacks[matrixStack].size() < 2) {
        // The last matrix stays: every draw reads the top.
        Error("PopMatrix: matrix stack %d holds no pushed matrix", int(matrixStack));
        return;
    }
    matrixStacks[matrixStack].pop_back();
    MarkMatrixDirty(matrixStack);
}

void GraphicsManager::MultMatrix(const Matrix4& m, MatrixStack matrixStack) {
    // The new top is m times the old top, in that order.
    SetMatrix(m * GetMatrix(matrixStack), matrixStack);
}

const Matrix4& GraphicsManager::GetMatrix(MatrixStack matrixStack) const {
    // A bad stack index, or an empty stack after Exit, reads as identity, so callers always get a
    // valid matrix.
    if (!IsStack(matrixStack) || matrixStacks[matrixStack].empty()) {
        return Matrix4::IDENTITY;
    }
    return matrixStacks[matrixStack].back();
}

void GraphicsManager::SetMatrix(const Matrix4& matrix, MatrixStack matrixStack) {
    if (!IsStack(matrixStack)) {
        Error("SetMatrix: no matrix stack %d", int(matrixStack));
        return;
    }
    std::vector<Matrix4>& stack = matrixStacks[matrixStack];
    // After Exit the stacks are empty, and setting a matrix seeds one with it.
    if (stack.empty()) {
        stack.push_back(matrix);
    } else {
        stack.back() = matrix;
    }
    MarkMatrixDirty(matrixStack);
}

void GraphicsManager::MarkMatrixDirty(MatrixStack matrixStack) {
    // World and view reach the hardware as one matrix.
    matrixDirty[matrixStack] = true;
    // Marking either world or view marks both, because ApplyMatrices sends the pair together in
    // one call.
    if (matrixStack == MATRIXSTACK_WORLD) {
        matrixDirty[MATRIXSTACK_VIEW] = true;
    } else if (matrixStack == MATRIXSTACK_VIEW) {
        matrixDirty[MATRIXSTACK_WORLD] = true;
    }
}

void GraphicsManager::SetTextureMatrix(const Matrix4& matrix, int textureStage) {
    if (!IsStage(unsigned(textureStage))) {
        Error("SetTextureMatrix: no texture stage %d", textureStage);
        return;
    }
    // The device receives the matrix at once when it exists; the copy is kept either way, so
    // GetTextureMatrix works without a device.
    if (renderDevice != nullptr) {
        renderDevice->ApplyTextureMatrix(matrix, textureStage);
    }
    textureMatrix[textureStage] = matrix;
}

const Matrix4& GraphicsManager::GetTextureMatrix(int textureStage) const {
    return IsStage(unsigned(textureStage)) ? textureMatrix[textureStage] : Matrix4::IDENTITY;
}

void GraphicsManager::ApplyMatrices() {
    // Without a device the dirty flags stay set, so the matrices are sent on the first draw after
    // a device exists.
    if (renderDevice == nullptr) {
        return;
    }
    if (matrixDirty[MATRIXSTACK_WORLD] || matrixDirty[MATRIXSTACK_VIEW]) {
        renderDevice->ApplyWorldViewMatrix(GetMatrix(MATRIXSTACK_WORLD), GetMatrix(MATRIXSTACK_VIEW));
        matrixDirty[MATRIXSTACK_WORLD] = false;
        matrixDirty[MATRIXSTACK_VIEW] = false;
    }
    if (matrixDirty[MATRIXSTACK_PROJECTION]) {
        renderDevice->ApplyProjectionMatrix(GetMatrix(MATRIXSTACK_PROJECTION));
        matrixDirty[MATRIXSTACK_PROJECTION] = false;
    }
}

int GraphicsManager::GetMatrixStackDepth(MatrixStack matrixStack) const {
    return IsStack(matrixStack) ? int(matrixStacks[matrixStack].size()) : 0;
}

bool GraphicsManager::IsMatrixDirty(MatrixStack matrixStack) const {
    return IsStack(matrixStack) && matrixDirty[matrixStack];
}

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

VertexUnit* GraphicsManager::CreateVertexUnit(const VertexDescriptor& descriptor, int elements) {
    // A vertex count of 0 is allowed; only a negative count or a missing device fails.
    if (renderDevice == nullptr || elements < 0) {
        Error("CreateVertexUnit: %s", renderDevice == nullptr ? "no device" : "negative vertex count");
        return nullptr;
    }
    std::vector<void*> handles;
    for (int buffer = 0; buffer < descriptor.GetBufferCount(); ++buffer) {
        const int vertexSize = descriptor.GetVertexSize(buffer);
        // One buffer per descriptor buffer, elements times vertex size bytes: 100 vertices of 32
        // bytes take 3200. A buffer with a vertex size of 0 gets a null handle.
        handles.push_back(vertexSize > 0 ? renderDevice->CreateVertexBuffer(elements * vertexSize) : nullptr);
    }
    return new VertexUnit(handles, descriptor, elements);
}

VertexUnit* GraphicsManager::CreateVertexUnit(const VertexDescriptor& descriptor, int elements,
                                              const std::vector<unsigned char*>& dataPointers) {
    // Needs no device; extra pointers beyond the descriptor's buffer count are ignored.
    if (int(dataPointers.size()) < descriptor.GetBufferCount()) {
        Error("CreateVertexUnit: %d buffers given for %d", int(dataPointers.size()), descriptor.GetBufferCount());
        return nullptr;
    }
    std::vector<void*> handles(dataPointers.begin(), dataPointers.begin() + descriptor.GetBufferCount());
    VertexUnit* unit = new VertexUnit(handles, descriptor, elements);
    // The memory belongs to the caller, so the unit is told not to free these handles.
    unit->SetFreeBufferHandles(false);
    return unit;
}

void GraphicsManager::SetVertexUnit(VertexUnit* vu, bool force) {
    // The device can demand one forced update; reading it clears the request, so it forces exactly
    // one call.
    if (renderDevice != nullptr && renderDevice->GetForceVertexUnitUpdate()) {
        renderDevice->SetForceVertexUnitUpdate(false);
        force = true;
    }
    // Setting the same unit again is skipped unless forced.
    if (!force && vu == currentVertexUnit) {
        return;
    }
    if (renderDevice != nullptr) {
        renderDevice->SetActiveVertexUnit(vu);
    }
    currentVertexUnit = vu;
    dirty[DIRTY_VERTEX_UNIT] = true;
}

void GraphicsManager::SetIndexStream(AttributeStream* indexStream, bool force) {
    // Same skip as for the vertex unit, but the index stream has no dirty flag and no
    // device-forced update.
    if (!force && indexStream == currentIndexStream) {
        return;
    }
    if (renderDevice != nullptr) {
        renderDevice->SetActiveIndexStream(indexStream);
    }
    currentIndexStream = indexStream;
}

AttributeDescription GraphicsManager::CreateIndexStreamDescription(AttributeType type) {
    return AttributeDescription(ATTRIBUTEUSAGE_INDEX, type, 1, 0);
}

AttributeStream* GraphicsManager::CreateIndexStream(AttributeType type, int elements) {
    if (renderDevice == nullptr || elements < 0) {
        Error("CreateIndexStream: %s", renderDevice == nullptr ? "no device" : "negative index count");
        return nullptr;
    }
    AttributeDescription description = CreateIndexStreamDescription(type);
    // An index type the device cannot use falls back to 16-bit indices, with a warning.
    if (!renderDevice->SupportsIndexType(description)) {
        Warning("IndexStreamType is not supported!\n");
        description = CreateIndexStreamDescription(ATTRIBUTETYPE_U16);
    }
    void* handle = renderDevice->CreateIndexBuffer(elements, description);
    return new AttributeStream(handle, description, elements, false);
}

Batch* GraphicsManager::CreateBatch(const VertexDescriptor& descriptor, AttributeStream* indexStream,
                                    int baseVertexIndex, int minIndex, int numVertices, int startIndex,
                                    int primitiveCount, PrimitiveType primitiveType, bool syncFlush) {
    if (renderDevice == nullptr) {
        Error("CreateBatch: no device");
        return nullptr;
    }
    return renderDevice->CreateBatch(descriptor, indexStream, baseVertexIndex, minIndex, numVertices, startIndex,
                                     primitiveCount, primitiveType, syncFlush);
}

void GraphicsManager::RenderBatch(Batch* b) {
    if (renderDevice == nullptr || b == nullptr) {
        return;
    }
    // Matrices and states are sent first, so the draw sees everything set since the last draw.
    ApplyMatrices();
    FlushRenderStates();
    renderDevice->RenderBatch(b);
}

void GraphicsManager::DestroyBatch(Batch* b) {
    if (renderDevice != nullptr) {
        renderDevice->DestroyBatch(b);
    } else {
        // With no device left the batch is simply deleted.
        delete b;
    }
}

unsigned GraphicsManager::PrimitiveCountToIndexCount(unsigned count, PrimitiveType type) {
    switch (type) {
        case PRIMITIVETYPE_TRIANGLELIST: return 3 * count;
        case PRIMITIVETYPE_LINELIST: return 2 * count;
        case PRIMITIVETYPE_TRIANGLESTRIP:
        // Strips and fans need two extra indices: 10 triangles take 12 indices, 10 in a list take
        // 30, and a count of 0 gives 0 rather than 2.
        case PRIMITIVETYPE_TRIANGLEFAN: return count != 0 ? count + 2 : 0;
        case PRIMITIVETYPE_POINTS: return count;
        default: return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Textures
// ---------------------------------------------------------------------------------------

void* GraphicsManager::CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool renderTarget,
                                     bool preAllocMemory) {
    if (renderDevice == nullptr) {
        Error("CreateTexture: no device");
        return nullptr;
    }
    return renderDevice->CreateTexture(width, height, format, mipLevels, renderTarget, preAllocMemory);
}

void GraphicsManager::DestroyTexture(void* handle) {
    if (renderDevice == nullptr || handle == nullptr) {
        return;
    }
    // Any stage whose cached texture uses this handle is unbound first, so no stage is left
    // pointing at the destroyed texture.
    for (unsigned stage = 0; stage < unsigned(TEXTURE_STAGE_COUNT); ++stage) {
        const Texture* requested = GetActiveTexture(stage);
        if (requested != nullptr && requested->GetHandle() == handle) {
            renderDevice->SetActiveTexture(int(stage), nullptr);
        }
    }
    renderDevice->DestroyTexture(handle, true);
}

void GraphicsManager::SetActiveTexture(unsigned stage, Texture* texture) {
    if (!IsStage(stage)) {
        Error("SetActiveTexture: no texture stage %u", stage);
        return;
    }
    if (renderDevice != nullptr) {
        // A null texture unbinds the stage; the dirty flag makes the next FlushTextures recompute
        // the additional handles and clear the stages above them.
        renderDevice->SetActiveTexture(int(stage), texture != nullptr ? texture->GetHandle() : nullptr);
    }
    dirty[DIRTY_TEXTURES] = true;
}

Texture* GraphicsManager::GetActiveTexture(unsigned stage) const {
    // Reads the states cache, not the device.
    return IsStage(stage) ? StatesCache::GetTexture(RenderStates::TEXTURE, u8(stage)) : nullptr;
}

void GraphicsManager::FlushTextures() {
    if (!dirty[DIRTY_TEXTURES] || renderDevice == nullptr) {
        return;
    }
    // Textures with a second handle (two palettes over the same texels) get it bound on the
    // stages after the last used one; stage 4 never takes one.
    int lastUsed = -1;
    void* additional[TEXTURE_STAGE_COUNT];
    int additionalCount = 0;
    // lastUsed is the highest stage holding a texture, even when lower stages are empty; second
    // handles are gathered in stage order.
    for (unsigned stage = 0; stage < unsigned(TEXTURE_STAGE_COUNT); ++stage) {
        const Texture* texture = GetActiveTexture(stage);
        if (texture == nullptr) {
            continue;
        }
        lastUsed = int(stage);
        if (texture->GetAdditionalHandle() != nullptr) {
            additional[additionalCount++] = texture->GetAdditionalHandle();
        }
    }
    int stage = lastUsed;
    for (int i = 0; i < additionalCount; ++i) {
        // With textures on stages 0 and 1 and a second handle on stage 1, that handle goes to
        // stage 2; after stage 3 the next stage used is 5.
        stage = stage == 3 ? 5 : stage + 1;
        if (stage >= TEXTURE_STAGE_COUNT) {
            Error("FlushTextures: no texture stage left for %d second handle(s)", additionalCount - i);
            // Out of stages: the rest are dropped, and stage is set so the clearing loop below
            // touches nothing.
            stage = TEXTURE_STAGE_COUNT - 1;
            break;
        }
        renderDevice->SetActiveTexture(stage, additional[i]);
    }
    // Every stage above the last one bound is cleared; with no textures at all, stage stays -1 and
    // all stages are cleared.
    for (int unused = stage + 1; unused < TEXTURE_STAGE_COUNT; ++unused) {
        renderDevice->SetActiveTexture(unused, nullptr);
    }
    dirty[DIRTY_TEXTURES] = false;
}

// ---------------------------------------------------------------------------------------
// Render targets and viewports
// ---------------------------------------------------------------------------------------

void GraphicsManager::CopyToRenderTarget(RenderTarget* target, const IRect& srcRect, const Vector2& destPosition,
                                         bool clearFrameBuffer, bool clearZBuffer, const Color& color) {
    // The destination keeps the source size; positions are truncated toward zero, so x 10.7 gives
    // 10.
    const IRect dest(int(destPosition.x), int(destPosition.y), srcRect.width, srcRect.height);
    CopyToTarget(target, srcRect, dest, clearFrameBuffer, clearZBuffer, color);
}

void GraphicsManager::CopyHalfToRenderTarget(RenderTarget* target, const IRect& srcRect, const Vector2& destPosition,
                                             bool clearFrameBuffer, bool clearZBuffer, const Color& color) {
    // Halving is integer division: a 101-pixel-wide source gives a 50-pixel destination.
    const IRect dest(int(destPosition.x), int(destPosition.y), srcRect.width / 2, srcRect.height / 2);
    CopyToTarget(target, srcRect, dest, clearFrameBuffer, clearZBuffer, color);
}

void GraphicsManager::CopyToTarget(RenderTarget* target, const IRect& srcRect, const IRect& destRect,
                                   bool clearFrameBuffer, bool clearZBuffer, const Color& color) {
    // Needs a device, a target and a texture on that target.
    if (renderDevice == nullptr || target == nullptr || target->GetTexture() == nullptr) {
        Error("CopyToRenderTarget: the target has no texture");
        return;
    }
    renderDevice->CopyToRenderTarget(target->GetTexture()->GetHandle(), srcRect, destRect, clearFrameBuffer,
                                     clearZBuffer, color);
}

void GraphicsManager::SetViewPort(const IRect& rect) {
    viewPort = rect;
    if (renderDevice != nullptr) {
        // The depth range is always 0 to 1.
        renderDevice->SetViewPort(float(rect.x), float(rect.y), float(rect.width), float(rect.height), 0.0f, 1.0f);
    }
}

void GraphicsManager::SetScissorRect(const IRect& rect) {
    if (renderDevice != nullptr) {
        renderDevice->SetScissorRect(rect);
    }
}

void GraphicsManager::SetClearFlags(bool color, bool depth) {
    if (renderDevice != nullptr) {
        renderDevice->SetClearFlags(color, depth);
    }
}

void GraphicsManager::ColorRegion(const IRect& rect, Color color) {
    if (renderDevice == nullptr) {
        return;
    }
    // Which buffers are cleared comes from the device's current clear flags, not from arguments.
    const bool clearColor = renderDevice->GetColorClearFlag();
    const bool clearDepth = renderDevice->GetZClearFlag();
    // With hardware clear support, depth is cleared to 1.0 and no quad is drawn.
    if (Supports(CAPABILITY_HARDWARE_CLEAR)) {
        renderDevice->Clear(rect, clearColor, color, clearDepth, 1.0f);
        return;
    }
    const FRect area(float(rect.x), float(rect.y), float(rect.width), float(rect.height));
    Render2d* render2d = Render2d::Instance();
    render2d->Begin(true, true);
    {
        // The RenderState objects live only inside this block, which ends before render2d->End;
        // turning off colour writes lets a depth-only clear keep the colours already drawn.
        const RenderState colorWrite(RenderStates::COLOR_WRITE, clearColor ? 1 : 0);
        const RenderState blending(RenderStates::ALPHA_BLENDING, 0);
        const RenderState alphaTest(RenderStates::ALPHA_TEST, 0);
        if (clearDepth) {
            const RenderState zTest(RenderStates::ZTEST, 1);
            const RenderState zWrite(RenderStates::ZWRITE, 1);
            // Compare-always with writes on makes the quad overwrite every depth value in the
            // rectangle.
            const RenderState zCompare(RenderStates::ZCOMPARE, RenderStates::COMPARE_ALWAYS);
            render2d->RenderQuad(area, nullptr, color, nullptr, COLOR_REGION_DEPTH, true);
        } else {
            const RenderState zTest(RenderStates::ZTEST, 0);
            const RenderState zWrite(RenderStates::ZWRITE, 0);
            render2d->RenderQuad(area, color);
        }
    }
    render2d->End();
}

// ---------------------------------------------------------------------------------------
// Other
// ---------------------------------------------------------------------------------------

void GraphicsManager::InitDefaultRenderStates() {
    // Loads the states cache's defaults, which the first flush then sends.
    StatesCache::InitDefaults();
}

bool GraphicsManager::Supports(Capability capability) const {
    // Answers from the device class itself, so it works even while no device exists.
    return RenderDevice::Supports(capability);
}

void GraphicsManager::SetActiveLight(int slot, Light* light) {
    // Ignored while no device exists; nothing is stored for a later Init.
    if (renderDevice != nullptr) {
        renderDevice->SetActiveLight(slot, light);
    }
}
