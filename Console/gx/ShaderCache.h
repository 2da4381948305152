#pragma once
#include "Console/gx/ProgramUniforms.h"
#include "Console/gx/ShaderKey.h"

#include <atomic>
#include <string>
#include <unordered_map>

// The render thread's generated programs, one per key: a key is compiled once for the life
// of the context, also when its compile failed (the failure is reported once and the draws
// of that key are skipped). Render thread only, except the counters.
class ShaderCache {
public:
    enum Uniform {
        PosMtx,
        NrmMtx,
        Proj,
        TexMtx,
        PostMtx,
        Mat,
        Amb,
        LightPos,
        LightColor,
        Reg,
        Konst,
        AlphaRef,
        Fog,
        FogColor,
        FogPlanes,
        ZScaleOffset,
        // A run's matrices, three rows per draw, and its first vertex and vertices per draw.
        PosMtxRun,
        NrmMtxRun,
        Run,
        UniformCount
    };
    struct Program {
        u32 id = 0;
        int locations[UniformCount] = {};
        // What the renderer has uploaded to it.
        ProgramUniforms held;
    };

    ShaderCache() = default;
    ~ShaderCache() = default;
    ShaderCache(const ShaderCache&) = delete;
    ShaderCache& operator=(const ShaderCache&) = delete;

    // Null when the key's program does not compile. The program stays at its address until
    // Destroy. compiledNow tells whether the key was compiled by this call, which leaves GL's
    // program in use changed.
    Program* Find(const ShaderKey& key, bool& compiledNow);
    // Deletes the programs; the context must still be current.
    void Destroy();

    // Programs compiled since the start, over every context.
    static u32 CompiledCount() { return compiled.load(std::memory_order_acquire); }
    // Keys looked up since the start (each costs a hash of the whole key).
    static u32 LookupCount() { return lookups.load(std::memory_order_acquire); }

    // A test seam: no generated source fails to compile, yet the failure's report from the
    // render thread must be seen. Each generated source passes through the edit before it
    // is compiled (null: none); only keys compiled afterwards see it.
    using SourceEdit = void (*)(std::string& source);
    static void SetSourceEdit(SourceEdit edit) { sourceEdit.store(edit, std::memory_order_release); }

private:
    struct KeyHash {
        size_t operator()(const ShaderKey& key) const { return key.Hash(); }
    };

    static Program Compile(const ShaderKey& key);

    std::unordered_map<ShaderKey, Program, KeyHash> programs;
    static inline std::atomic<u32> compiled{0};
    static inline std::atomic<u32> lookups{0};
    static inline std::atomic<SourceEdit> sourceEdit{nullptr};
};
