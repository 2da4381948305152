#pragma once
#include "Library/Graphics/3d/AttributeType.h"
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Graphics/Capability.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Graphics/MatrixStack.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/ScreenMode.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"
#include "Library/Util/IRect.h"
#include "Library/Util/Singleton.h"

#include <vector>

class AttributeDescription;
class AttributeStream;
class Batch;
class Light;
class RenderDevice;
class RenderTarget;
class Texture;
class VertexDescriptor;
class VertexUnit;

// The service through which all drawing passes. It owns the render device, keeps the world,
// view and projection matrix stacks, the bound vertex unit and index stream, the current
// render target and the texture matrices, and sends pending render states, matrices and
// texture bindings to the hardware right before each draw.
//
// Frame order: Init once; per frame BeginRender, any matrix, state and batch calls,
// EndRender, Present; Exit once. Only the thread that owns the graphics hardware calls it.
class GraphicsManager : public Singleton<GraphicsManager> {
public:
    // The render states' texture stages: a stage's texture is read from them.
    static constexpr int TEXTURE_STAGE_COUNT = RenderStates::STAGE_COUNT;
    static constexpr int DIRTY_FLAG_COUNT = 8;
    static constexpr int DIRTY_VERTEX_UNIT = 3;
    static constexpr int DIRTY_TEXTURES = 7;
    static constexpr int DEFAULT_WINDOW_WIDTH = 1024;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 576;

    ~GraphicsManager() override;

    // ---- Lifetime ----
    bool Init(void* unused = nullptr);
    void Exit();
    void SetFullScreen(bool enable) { fullScreen = enable; }
    // The configuration's vsync switch (CommonSettings::vsync), given by the entry point; kept
    // across Init.
    void SetVSync(bool enable);
    // Whether presenting waits for the retrace (not headless, unless the configuration says no).
    bool IsVSync() const { return vsync; }
    bool IsFullScreen() const { return fullScreen; }
    bool IsInitialized() const { return renderDevice != nullptr; }

    // ---- Screen modes ----
    // The mode's name ("PAL_16_9_P"), or null for a value that names no mode.
    const char* ScreenModeToString(ScreenMode mode) const;
    // The mode of exactly that name (case included), else SCREEN_MODE_COUNT.
    ScreenMode StringToScreenMode(const char* modeStr) const;
    // The frame-buffer size of the mode; 0 for a value that names no mode.
    int GetFramebufferWidth(ScreenMode mode) const;
    int GetFramebufferHeight(ScreenMode mode) const;

    // ---- Window ----
    int GetWindowWidth() const { return windowWidth; }
    int GetWindowHeight() const { return windowHeight; }
    // Sizes below 2 become 1.
    void Resize(int width, int height);

    // ---- Frame ----
    bool BeginRender();
    void EndRender();
    void Present();
    void Sync();
    // The state that held a level was deleted: the graphics let go of what they made from its
    // memory and the memory freed goes back to the system, before the next state loads.
    // alsoRelease (null: nothing) runs once the frames drawn before have let go of that
    // memory (see GXDevice::ReleaseUnusedMemory).
    void ReleaseUnusedMemory(void (*alsoRelease)() = nullptr);
    // Sends every state again (after code drew behind the render-state cache).
    void ForceStates();
    void FlushRenderStates();
    bool IsInBeginRender() const { return inBeginRender; }

    // ---- Matrices ----
    void PushMatrix(MatrixStack matrixStack);
    // Popping the last matrix of a stack is refused with an error.
    void PopMatrix(MatrixStack matrixStack);
    // Sets m x top (m applied first).
    void MultMatrix(const Matrix4& m, MatrixStack matrixStack);
    const Matrix4& GetMatrix(MatrixStack matrixStack) const;
    void SetMatrix(const Matrix4& matrix, MatrixStack matrixStack);
    void SetTextureMatrix(const Matrix4& matrix, int textureStage);
    const Matrix4& GetTextureMatrix(int textureStage) const;
    void ApplyMatrices();
    int GetMatrixStackDepth(MatrixStack matrixStack) const;
    bool IsMatrixDirty(MatrixStack matrixStack) const;

    // ---- Geometry ----
    VertexUnit* CreateVertexUnit(const VertexDescriptor& descriptor, int elements);
    // Over buffers the caller owns; the unit does not free them.
    VertexUnit* CreateVertexUnit(const VertexDescriptor& descriptor, int elements,
                                 const std::vector<unsigned char*>& dataPointers);
    void SetVertexUnit(VertexUnit* vu, bool force);
    VertexUnit* GetVertexUnit() const { return currentVertexUnit; }
    void SetIndexStream(AttributeStream* indexStream, bool force);
    AttributeStream* GetIndexStream() const { return currentIndexStream; }
    // 32-bit indices fall back to 16 bits with a warning.
    AttributeStream* CreateIndexStream(AttributeType type, int elements);
    static AttributeDescription CreateIndexStreamDescription(AttributeType type);
    Batch* CreateBatch(const VertexDescriptor& descriptor, AttributeStream* indexStream, int baseVertexIndex,
                       int minIndex, int numVertices, int startIndex, int primitiveCount, PrimitiveType primitiveType,
                       bool syncFlush);
    void RenderBatch(Batch* b);
    void DestroyBatch(Batch* b);
    static unsigned PrimitiveCountToIndexCount(unsigned count, PrimitiveType type);

    // ---- Textures ----
    void* CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool renderTarget,
                        bool preAllocMemory);
    void DestroyTexture(void* handle);
    void SetActiveTexture(unsigned stage, Texture* texture);
    // The requested (not yet flushed) texture of the stage.
    Texture* GetActiveTexture(unsigned stage) const;
    void FlushTextures();

    // ---- Render targets and viewports ----
    RenderTarget* GetRenderTarget() const { return renderTarget; }
    void SetRenderTarget(RenderTarget* target) { renderTarget = target; }
    RenderTarget* GetFramebufferRenderTarget() const { return framebufferRenderTarget; }
    void CopyToRenderTarget(RenderTarget* target, const IRect& srcRect, const Vector2& destPosition,
                            bool clearFrameBuffer, bool clearZBuffer, const Color& color);
    void CopyHalfToRenderTarget(RenderTarget* target, const IRect& srcRect, const Vector2& destPosition,
                                bool clearFrameBuffer, bool clearZBuffer, const Color& color);
    void SetViewPort(const IRect& rect);
    const IRect& GetViewPort() const { return viewPort; }
    void SetScissorRect(const IRect& rect);
    void SetClearFlags(bool color, bool depth);
    // Fills a screen rectangle with the colour (and resets its depth when depth clearing is on).
    void ColorRegion(const IRect& rect, Color color);

    // ---- Other ----
    void InitDefaultRenderStates();
    bool Supports(Capability capability) const;
    void SetActiveLight(int slot, Light* light);
    RenderDevice* GetRenderDevice() const { return renderDevice; }
    bool IsDirty(int flag) const { return dirty[flag]; }

private:
    friend class Singleton<GraphicsManager>;
    GraphicsManager();

    static bool IsMode(ScreenMode mode) { return mode >= 0 && mode < SCREEN_MODE_COUNT; }
    static bool IsStack(MatrixStack s) { return s >= 0 && s < MATRIXSTACK_COUNT; }
    void MarkMatrixDirty(MatrixStack matrixStack);
    void SetReferenceScreen();
    void CopyToTarget(RenderTarget* target, const IRect& srcRect, const IRect& destRect, bool clearFrameBuffer,
                      bool clearZBuffer, const Color& color);

    bool dirty[DIRTY_FLAG_COUNT];
    RenderTarget* renderTarget = nullptr;
    RenderTarget* framebufferRenderTarget = nullptr;
    IRect viewPort;
    bool inBeginRender = false;
    RenderDevice* renderDevice = nullptr;
    int windowWidth = DEFAULT_WINDOW_WIDTH;
    int windowHeight = DEFAULT_WINDOW_HEIGHT;
    bool fullScreen = false;
    bool vsync = true;
    VertexUnit* currentVertexUnit = nullptr;
    AttributeStream* currentIndexStream = nullptr;
    std::vector<Matrix4> matrixStacks[MATRIXSTACK_COUNT];
    bool matrixDirty[MATRIXSTACK_COUNT] = {};
    Matrix4 textureMatrix[TEXTURE_STAGE_COUNT];
    // Per mode: the frame-buffer width and height in the first two fields.
    IRect screenModeSettings[SCREEN_MODE_COUNT];
    // The device's lost flag as the previous BeginRender saw it.
    bool wasLost = false;
};
