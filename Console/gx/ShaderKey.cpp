/*
 * Builds a ShaderKey from the draw state's texgen, channel, TEV and pixel blocks, clamping every
 * copied value to a byte. From zeroes the whole record first and then fills only the entries the
 * clamped counts reach, so texgens, channels and stages beyond those counts stay zero. Because of
 * that, two states that differ only in unused entries give the same key. operator== and Hash both
 * read the raw bytes and rely on this zeroing to agree with each other.
 */
#include "Console/gx/ShaderKey.h"

#include <algorithm>
#include <cstring>

namespace {

// Values above 255 saturate instead of wrapping, e.g. 300 gives 255.
u8 ClampedByte(u32 value) {
    return u8(std::min<u32>(value, 0xFF));
}

void FillStage(const GXDrawState::Tev& state, u32 index, ShaderKey::Stage& stage) {
    const GXDrawState::TevStage& tev = state.stages[index];
    stage.texCoord = ClampedByte(tev.texCoord);
    stage.texMap = ClampedByte(tev.texMap);
    stage.channel = ClampedByte(tev.channel);
    for (int i = 0; i < 4; ++i) {
        stage.colorIn[i] = ClampedByte(tev.colorIn[i]);
        stage.alphaIn[i] = ClampedByte(tev.alphaIn[i]);
        // The swap index is reduced modulo GX_MAX_TEVSWAP, so any index picks a table, and the
        // stage stores that table's four entries rather than the index.
        stage.rasSwap[i] = state.swapTable[tev.rasSwap % GX_MAX_TEVSWAP][i];
        stage.texSwap[i] = state.swapTable[tev.texSwap % GX_MAX_TEVSWAP][i];
    }
    for (int i = 0; i < 5; ++i) {
        stage.colorOp[i] = ClampedByte(tev.colorOp[i]);
        stage.alphaOp[i] = ClampedByte(tev.alphaOp[i]);
    }
    stage.kColorSel = ClampedByte(tev.kColorSel);
    stage.kAlphaSel = ClampedByte(tev.kAlphaSel);
}

}  // namespace

bool ShaderKey::AlphaTestActive(const GXDrawState::Pixel& pixel) {
    const bool bothAlways = pixel.alphaComp[0] == GX_ALWAYS && pixel.alphaComp[1] == GX_ALWAYS;
    // Only AND or OR of two ALWAYS comparisons is treated as inactive; any other op counts as
    // active even when both comparisons are ALWAYS.
    return !(bothAlways && (pixel.alphaOp == GX_AOP_AND || pixel.alphaOp == GX_AOP_OR));
}

ShaderKey ShaderKey::From(const Blocks& state, bool withAlphaTest, bool merged) {
    ShaderKey key;
    // Clearing also zeroes any skipped entries, which the byte-wise comparison and hash depend on.
    std::memset(&key, 0, sizeof(key));
    const GXDrawState::TexGens& texGen = state.texGen;
    key.numTexGens = ClampedByte(std::min<u32>(texGen.numTexGens, GX_MAX_TEXCOORD));
    key.numChans = ClampedByte(std::min<u32>(state.channels.numChans, 2));
    // Forced into 1..GX_MAX_TEVSTAGE, so a state with 0 stages still gets one stage.
    key.numTevStages = ClampedByte(std::clamp<u32>(state.tev.numTevStages, 1, GX_MAX_TEVSTAGE));
    for (u32 i = 0; i < key.numTexGens; ++i) {
        key.texGenType[i] = ClampedByte(texGen.texGens[i].type);
        key.texGenSrc[i] = ClampedByte(texGen.texGens[i].src);
        key.texGenNormalize[i] = texGen.texGens[i].normalize ? 1 : 0;
        key.texGenPost[i] = texGen.texGens[i].postMatrix != GX_PTIDENTITY ? 1 : 0;
    }
    for (u32 c = 0; c < 4; ++c) {
        const GXDrawState::Channel& channel = state.channels.channels[c];
        // c % 2 is the channel number within colour or alpha; with numChans 1 only colour 0 and
        // alpha 0 are filled, and with 0 none are.
        if ((c % 2) >= key.numChans) {
            continue;
        }
        key.channel[c][0] = channel.enable ? 1 : 0;
        key.channel[c][1] = ClampedByte(channel.ambSrc);
        key.channel[c][2] = ClampedByte(channel.matSrc);
        // A disabled channel keeps its diffuse function and light mask at zero, so those values
        // cannot split keys.
        key.channel[c][3] = channel.enable ? ClampedByte(channel.diffuseFn) : 0;
        key.channel[c][4] = channel.enable ? ClampedByte(channel.lightMask) : 0;
    }
    const GXDrawState::Pixel& pixel = state.pixel;
    // Without an active test all alpha fields stay zero.
    if (withAlphaTest && AlphaTestActive(pixel)) {
        key.alphaTest = 1;
        key.alphaOp = ClampedByte(pixel.alphaOp);
        key.alphaComp[0] = ClampedByte(pixel.alphaComp[0]);
        key.alphaComp[1] = ClampedByte(pixel.alphaComp[1]);
    }
    key.fog = ClampedByte(pixel.fogType);
    key.merged = merged ? 1 : 0;
    for (u32 s = 0; s < key.numTevStages; ++s) {
        FillStage(state.tev, s, key.stages[s]);
    }
    return key;
}

bool ShaderKey::operator==(const ShaderKey& other) const {
    return std::memcmp(this, &other, sizeof(ShaderKey)) == 0;
}

size_t ShaderKey::Hash() const {
    // FNV-1a over the bytes.
    const u8* bytes = reinterpret_cast<const u8*>(this);
    u64 hash = 14695981039346656037ull;
    for (size_t i = 0; i < sizeof(ShaderKey); ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return size_t(hash);
}
