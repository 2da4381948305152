#pragma once
#include "Console/gx/GXColor.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// Every public call of the graphics library that the recorder logs, in no particular order.
// Each call's hook names its entry here, so a hook without an entry does not compile.
#define GX_RECORDED_CALLS(X)                                                                                   \
    X(Init) X(Flush) X(SetDrawSync) X(ReadDrawSync) X(PixModeSync) X(InvalidateVtxCache)                       \
    X(InvalidateTexAll) X(SetViewport) X(SetScissor) X(SetCopyClear) X(SetColorUpdate) X(SetAlphaUpdate)       \
    X(SetZMode) X(SetDispCopySrc) X(SetDispCopyDst) X(CopyDisp) X(PeekARGB) X(PeekZ) X(ClearVtxDesc)           \
    X(SetVtxDesc) X(SetVtxAttrFmt) X(SetArray) X(Begin) X(End) X(Position3f32) X(Position3s16)                 \
    X(Position2f32) X(Position1x16) X(Normal3f32) X(Normal1x16) X(Color4u8) X(Color3u8) X(Color1u32)           \
    X(Color1x16) X(TexCoord2f32) X(TexCoord2s16) X(TexCoord1x16) X(CallDisplayList) X(LoadPosMtxImm)           \
    X(LoadNrmMtxImm) X(SetCurrentMtx) X(SetProjection) X(LoadTexMtxImm) X(SetNumTexGens)                       \
    X(SetTexCoordGen2) X(SetTexCoordGen) X(SetZScaleOffset) X(SetNumChans) X(SetChanCtrl)                      \
    X(SetChanMatColor) X(SetChanAmbColor) X(InitLightColor) X(InitLightPos) X(LoadLightObjImm)                 \
    X(SetNumTevStages) X(SetTevOrder) X(SetTevColorIn) X(SetTevAlphaIn) X(SetTevColorOp)                       \
    X(SetTevAlphaOp) X(SetTevColor) X(SetTevColorS10) X(SetTevKColor) X(SetTevKColorSel)                       \
    X(SetTevKAlphaSel)                                                                                         \
    X(SetTevSwapMode) X(SetTevSwapModeTable) X(SetTevDirect) X(SetNumIndStages) X(SetIndTexCoordScale)         \
    X(SetAlphaCompare) X(SetZCompLoc) X(SetBlendMode) X(SetCullMode) X(SetFog) X(SetFogRangeAdj)               \
    X(SetPointSize) X(SetDither) X(InitTexObj) X(InitTexObjCI) X(InitTexObjData) X(InitTexObjMinLOD)           \
    X(InitTexObjMaxLOD) X(InitTexObjLODBias) X(InitTexObjEdgeLOD) X(InitTexObjBiasClamp)                       \
    X(InitTexObjFilter) X(InitTexObjMaxAniso) X(InitTexObjWrapMode) X(InitTexObjTlut) X(LoadTexObj)            \
    X(InitTlutObj) X(InitTlutRegion) X(SetTlutRegionCallback) X(LoadTlut) X(SetTexCopySrc)                     \
    X(SetTexCopyDst) X(CopyTex) X(GetTexBufferSize) X(SetViewportJitter) X(SetPixelFmt)                        \
    X(SetDispCopyYScale) X(GetYScaleFactor) X(SetCopyFilter) X(SetDispCopyGamma) X(DrawDone)

enum class GXCall : uint16_t {
#define GX_CALL_ENUM(name) name,
    GX_RECORDED_CALLS(GX_CALL_ENUM)
#undef GX_CALL_ENUM
};

// One argument as recorded: integers, enumerations, flags and addresses as integers, floats
// as floats. A colour is one integer, 0xRRGGBBAA; a matrix is its rows' floats in order.
struct GXRecordArg {
    uint64_t bits = 0;
    bool isFloat = false;

    GXRecordArg() = default;
    template <class T>
    GXRecordArg(T value) {  // NOLINT: implicit, so that tests write expected lists plainly
        if constexpr (std::is_floating_point_v<T>) {
            const float f = float(value);
            bits = std::bit_cast<uint32_t>(f);
            isFloat = true;
        } else if constexpr (std::is_pointer_v<T>) {
            bits = uint64_t(reinterpret_cast<uintptr_t>(value));
        } else if constexpr (std::is_same_v<T, GXColor>) {
            bits = uint64_t(value.r) << 24 | uint64_t(value.g) << 16 | uint64_t(value.b) << 8 | value.a;
        } else {
            static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "no recorded form for this argument");
            bits = uint64_t(int64_t(value));
        }
    }

    int64_t Int() const { return int64_t(bits); }
    float Float() const { return std::bit_cast<float>(uint32_t(bits)); }
    bool operator==(const GXRecordArg&) const = default;
};

// The rows of a matrix argument (GX matrices have four columns).
struct GXRecordRows {
    const float (*rows)[4];
    int count;
};

// The recording mode: while on, each public GX call appends its name and arguments, in call
// order, to one buffer that the tests read and clear. Calls a call makes inside the library
// are not recorded, so the log is exactly what the caller did. Off by default; then each
// call pays one branch. Like the calls, it is used from one thread at a time (under the
// game's render lock). Its buffer lives in host memory, outside the game's heaps.
class GXRecorder {
public:
    static bool IsOn() { return on; }
    static void SetOn(bool enable) { on = enable; }

    static size_t Count();
    static GXCall CallAt(size_t index);
    static std::span<const GXRecordArg> ArgsAt(size_t index);
    // True when record `index` is call with exactly these arguments.
    static bool Matches(size_t index, GXCall call, std::initializer_list<GXRecordArg> args);
    static void Clear();

    static const char* Name(GXCall call);
    // "SetCullMode(2)": for test failure messages.
    static std::string Describe(size_t index);

    // The hook's halves; Begin answers whether this call was recorded (outermost only).
    template <class... Args>
    static bool Begin(GXCall call, const Args&... args) {
        if (depth++ != 0) {
            return true;
        }
        StartRecord(call);
        (Append(args), ...);
        return true;
    }
    static void End() { --depth; }

private:
    static void StartRecord(GXCall call);
    static void AppendArg(GXRecordArg arg);
    static void Append(GXRecordRows matrix);
    template <class T>
    static void Append(const T& value) {
        AppendArg(GXRecordArg(value));
    }

    static inline bool on = false;
    static inline int depth = 0;
};

// Ends a recorded call's nesting when the call returns.
class GXRecordScope {
public:
    explicit GXRecordScope(bool active) : active(active) {}
    ~GXRecordScope() {
        if (active) {
            GXRecorder::End();
        }
    }
    GXRecordScope(const GXRecordScope&) = delete;
    GXRecordScope& operator=(const GXRecordScope&) = delete;

private:
    bool active;
};

// The first line of every public GX call: GX_RECORD(SetCullMode, mode).
#define GX_RECORD(name, ...) \
    const GXRecordScope gxRecordScope(GXRecorder::IsOn() && GXRecorder::Begin(GXCall::name __VA_OPT__(, ) __VA_ARGS__))
