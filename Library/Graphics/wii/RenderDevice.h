#pragma once
#include "Console/gx/GXRenderModeObj.h"
#include "Library/Graphics/3d/LockFlag.h"
#include "Library/Graphics/3d/PrimitiveType.h"
#include "Library/Graphics/Capability.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Math/Matrix4.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Color.h"
#include "Library/Util/IRect.h"

class AttributeDescription;
class AttributeStream;
class Batch;
class Light;
class TextureHandle;
class VertexDescriptor;
class VertexUnit;

// The layer over the console's graphics library that all drawing goes through; the graphics
// manager owns the one instance. Besides the video set-up and the frame it keeps the
// draw-sync fences: every draw sets one token and stores it in each resource it read (vertex
// and index buffers, batches, bound textures), and whatever frees or overwrites such a
// resource first waits until the graphics processor has passed that token.
class RenderDevice {
public:
    static constexpr int TEXTURE_STAGE_COUNT = 8;
    static constexpr int LIGHT_COUNT = 8;
    static constexpr int MAX_ACTIVE_BUFFERS = 16;
    static constexpr u32 FIFO_SIZE = 0x40000;
    // A token further than this ahead of the hardware counts as reached (it cannot be one
    // the hardware is still working towards).
    static constexpr u32 TOKEN_WINDOW = 16384;
    // Depth written by clearing copies: the far plane of the 24-bit depth buffer.
    static constexpr u32 CLEAR_Z = 0xFFFFFF;
    // First hardware texture-matrix slot; stage s uses slot TEXTURE_MATRIX_SLOT + 3 s.
    static constexpr u32 TEXTURE_MATRIX_SLOT = 30;
    static constexpr u32 TextureMatrixSlot(int stage) { return TEXTURE_MATRIX_SLOT + 3u * u32(stage); }
    // Values of a stage's COMBINER_TEXCOORDSOURCE: below TEXCOORDSOURCE_GENERATED a texture
    // coordinate; from it on generated, from the position (that value) or the normal (above).
    static constexpr int TEXCOORDSOURCE_GENERATED = 8;
    // Values of a stage's COMBINER_TRANSFORM besides 0 (no matrix).
    static constexpr int TRANSFORM_MATRIX = 1;
    static constexpr int TRANSFORM_PROJECTIVE = 2;

    RenderDevice();
    // Frees the FIFO and the frame buffers, destroys the white texture (after its fence) and
    // closes the palette manager. The next device's tokens count on from this one's.
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // ---- Video set-up and frames ----
    // Chooses the video mode from the console settings and brings GX and VI up.
    bool Init();
    void InitFifo();
    // Pick renderMode (and the 60 Hz and frame-skip settings) for an NTSC or a PAL-family
    // console from the progressive, DTV, scan-mode and aspect settings.
    void CalcDefaultModeNtsc();
    void CalcDefaultModePal();
    void AllocateFrameBuffer();
    void InitGX();
    void InitVI();
    static bool IsWideScreen();
    // Width of one frame-buffer pixel on the television relative to its height.
    float GetPixelRatio() const;
    int GetScreenWidth() const { return renderMode.fbWidth; }
    int GetScreenHeight() const { return renderMode.efbHeight; }
    const GXRenderModeObj& GetRenderMode() const { return renderMode; }
    bool IsNtscMode() const { return isNtscMode; }
    bool Is60HzMode() const { return is60HzMode; }
    u32 GetSkipFrames() const { return skipFrames; }

    bool BeginRender();
    void EndRender() {}
    // Waits for the retrace when needed, copies the frame into the current external frame
    // buffer, waits for the frame's fence and queues the buffer for display.
    void Present();
    // Returns once the processor has finished everything issued before.
    void Sync();
    // Copies a frame-buffer rectangle into the texture of texHandle (always from its first
    // texel; the destination rectangle is not used), box-filtered when it does not fit.
    void CopyToRenderTarget(void* texHandle, const IRect& srcRect, const IRect& destRect, bool clearFrameBuffer,
                            bool clearZBuffer, const Color& color);
    void CopySync();
    void SetManualCopySync(bool manual) { manualCopySync = manual; }
    // Present waits for the vertical retrace (always during the first skipFrames frames).
    void SetVSync(bool enable) { vsync = enable; }
    void SetViewPort(float x, float y, float width, float height, float nearZ, float farZ);
    void SetScissorRect(const IRect& rect);
    // Needs no instance: the answers are fixed for this console.
    static bool Supports(Capability capability);
    // Set by code that drew behind the render-state cache (see GraphicsManager::BeginRender).
    bool WasLost() const { return isLost; }
    void SetLost(bool lost) { isLost = lost; }
    void SetClearFlags(bool color, bool depth) {
        colorClearFlag = color;
        zClearFlag = depth;
    }
    bool GetColorClearFlag() const { return colorClearFlag; }
    bool GetZClearFlag() const { return zClearFlag; }
    // The hardware clear; never chosen, as Supports(CAPABILITY_HARDWARE_CLEAR) is false.
    void Clear(const IRect& rect, bool clearColor, Color color, bool clearZ, float z);

    // ---- Draw-sync fences ----
    // Any thread may wait for a fence (a loader thread locks the texture it fills while the
    // main thread destroys another): the token state is read and extended under tokenLock.
    // Sets the next token and answers its number.
    u32 SetToken();
    u32 AddToken();
    // The extended (32-bit) number of the token the hardware reached last.
    u32 GetToken();
    bool TokenReached(u32 token);
    // Yields the thread until the token is reached; the label names the waiting operation. A
    // token draws were stamped with but nobody has set yet is set first.
    void WaitForToken(u32 token, const char* label);
    u32 GetNextToken() const { return lockToken; }
    // The token a draw stamps what it read with: the next one to be set. Draws between two
    // fences share it, so that a frame of thousands of draws sets a fence only where somebody
    // waits, not after each draw.
    u32 GetDrawToken();

    // ---- Batches ----
    Batch* CreateBatch(const VertexDescriptor& descriptor, AttributeStream* indexStream, int baseVertexIndex,
                       int minIndex, int numVertices, int startIndex, int primitiveCount, PrimitiveType primitiveType,
                       bool syncFlush);
    unsigned char* AllocDisplayList(int length);
    // 3 header bytes plus every attribute's index of every vertex, rounded up to 32 bytes.
    static int CalcLength(int attributeCount, int indexStride, int count, PrimitiveType type);
    // Answers false (and leaves the list empty) when the indices do not fit the list or lie
    // outside the stream.
    bool FillDisplayList(unsigned char* displayList, int length, AttributeStream* indexStream,
                         const VertexDescriptor& descriptor, int baseVertexIndex, int minIndex, int numVertices,
                         int startIndex, int primitiveCount, PrimitiveType primitiveType);
    // Draws the batch and stamps everything it read with the token it set, which it answers.
    u32 RenderBatch(Batch* batch);
    void DestroyBatch(Batch* batch);

    // ---- Vertex and index buffers ----
    // Handles are the data addresses; the four bytes before them hold the buffer's token.
    void* CreateVertexBuffer(int length);
    // Bytes a vertex buffer of `length` takes: the length raised to a multiple of 32, plus the header.
    static u32 CalcVertexBufferAllocation(int length);
    void* CreateIndexBuffer(int indexCount, const AttributeDescription& attrDesc);
    bool SupportsIndexType(const AttributeDescription& desc) const;
    void DestroyBuffer(void* handle);
    void* LockBuffer(void* handle, int offset, int size, LockFlag flag);
    void UnlockBuffer(void* handle, int offset, int size, LockFlag flag);
    void SetActiveVertexUnit(VertexUnit* vu);
    void SetActiveIndexStream(AttributeStream*) {}
    static u32 GetBufferToken(const void* handle);
    bool GetForceVertexUnitUpdate() const { return forceVertexUnitUpdate; }
    void SetForceVertexUnitUpdate(bool force) { forceVertexUnitUpdate = force; }

    // ---- Textures ----
    void* CreateTexture(int width, int height, ImageFormat format, int mipLevels, bool renderTarget,
                        bool preAllocMemory);
    void DestroyTexture(void* handle, bool freeObj);
    void SetTextureDataPointer(void* handle, unsigned char* dataPtr, unsigned char* palettePtr, int paletteMode);
    void* LockTexture(void* handle, int mipLevel, IRect& rect, LockFlag lockFlag, int& outPitch);
    void UnlockTexture(void* handle, int level);
    void SetPalette(void* handle, unsigned long* pal, int paletteMode);
    // A null handle binds the white texture.
    void SetActiveTexture(int textureStage, void* handle);
    TextureHandle* GetActiveTexture(int textureStage) const;
    TextureHandle* GetNullTexture() const { return nullTexture; }
    bool SupportsFormat(ImageFormat format) const;

    // ---- Matrices ----
    void ApplyWorldViewMatrix(const Matrix4& world, const Matrix4& view);
    void ApplyProjectionMatrix(const Matrix4& m);
    void ApplyTextureMatrix(const Matrix4& matrix, int textureStage);
    void SetProjection(const Matrix4& m, bool isPerspective);
    void SetModelViewMatrix(const Matrix4& world, const Matrix4& view);
    void ApplyTextureMatrixHW(const Matrix4& m, int textureStage);
    void FlushTextureMatrices();
    void SetTextureMatricesDirty();
    const Matrix4& GetWorldMatrix() const { return worldMatrix; }
    const Matrix4& GetViewMatrix() const { return viewMatrix; }
    const Matrix4& GetProjectionMatrix() const { return projectionMatrix; }
    // The eye distances of the projection's near and far planes: the ends of the depth range
    // it draws with, which is what the fog needs to rebuild eye distance from depth.
    struct PlaneDistances {
        float nearDistance;
        float farDistance;
    };
    PlaneDistances GetProjectionPlaneDistances() const;

    // ---- Lights ----
    void SetActiveLight(int slot, Light* light);
    Light* GetLight(int slot) const;
    void UpdateLights(bool useVertexColor);

    // ---- Texture stages (the TEV set-up the render-state cache applies) ----
    // Defined with the texture-stage set-up, next to the render states.
    void UpdateTevOrder();
    int CalcChannelId(int stage);
    int CalcChannelId(int stage, RenderStates::CombinerArgument wanted);
    int CalcChannelId(int operation, int argument1, RenderStates::CombinerArgument wanted, int argument2);
    int CalcMapId(int stage);
    int CalcTexCoordId(int stage);
    void SetColorCombiner(unsigned index);
    void SetAlphaCombiner(unsigned index);
    void UpdateTextureSource(unsigned stage);
    void UpdateSampler(unsigned index);
    bool IsAnisotropicAllowed(RenderStates::SamplerFilter filter, TextureHandle* handle);
    void SyncTextureStates(unsigned numTextureStages, bool swapTables, bool indirectTexture);
    int GetColorChannels() const { return colorChannels; }
    void SetColorChannels(int channels) { colorChannels = channels; }

private:
    static u32* BufferHeader(const void* handle);
    // A fresh FIFO's token count goes on from the last ended device's, and this device's end
    // hands its count on to the next one.
    void StartTokenCount();
    void EndTokenCount();
    // Bit s set for each texture stage s that holds the handle.
    unsigned StagesHolding(const TextureHandle* texture) const;
    // Puts the handle back on those stages and has their sampler set-up load it again.
    void ReloadOnStages(TextureHandle* texture, unsigned stages);
    void StampActiveResources(u32 token, Batch* batch);
    // Sets the token when it is the one draws stamp with and nobody has set it yet.
    void SetTokenIfUnset(u32 token);

    bool forceVertexUnitUpdate = false;
    bool isNtscMode = false;
    bool is60HzMode = false;
    // Guards lockToken, lastReadToken and overflowCount.
    CriticalSection tokenLock;
    u32 lockToken = 0;
    u32 lastFrameFinished = 0;
    u32 frameFinished = 0;
    u16 lastReadToken = 0;
    u32 overflowCount = 0;
    u32 skipFrames = 1;
    u64 currentFrame = 0;
    u32 retraceCount = 0;
    bool manualCopySync = false;
    bool vsync = true;
    GXRenderModeObj renderMode{};
    unsigned char* fifoBuffer = nullptr;
    unsigned char* frameBuffer1 = nullptr;
    unsigned char* frameBuffer2 = nullptr;
    unsigned char* currentBuffer = nullptr;
    Matrix4 worldMatrix;
    Matrix4 viewMatrix;
    Matrix4 projectionMatrix;
    bool projectionIsPerspective = false;
    u32 clearZ = CLEAR_Z;
    bool isLost = false;
    bool zClearFlag = true;
    bool colorClearFlag = false;
    TextureHandle* nullTexture = nullptr;
    TextureHandle* textures[TEXTURE_STAGE_COUNT] = {};
    unsigned char* activeBuffers[MAX_ACTIVE_BUFFERS] = {};
    int activeBufferCount = 0;
    Matrix4 textureMatrices[TEXTURE_STAGE_COUNT];
    bool dirtyTextureMatrix[TEXTURE_STAGE_COUNT] = {};
    Light* lights[LIGHT_COUNT] = {};
    int colorChannels = 0;
};
