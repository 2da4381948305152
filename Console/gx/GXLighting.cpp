/*
 * Lighting calls that write the channel count, the channel controls and the material and ambient
 * colours into the state's channel and light blocks, and that fill light objects and load them
 * into light slots. ChannelParts turns a channel id into a mask of colour and alpha parts. Both
 * the control setter and the colour setters use that mask, so a combined id sets its colour and
 * alpha parts together.
 */
#include "Console/gx/GXDevice.h"
#include "Console/gx/GXRecorder.h"
#include "Console/gx/GXDraw.h"

#include <algorithm>

namespace {

GXDrawState::Channels& Channels() {
    return GXDevice::Get().State().EditChannels();
}

GXDrawState::Lights& Lights() {
    return GXDevice::Get().State().EditLights();
}

// The colour and alpha parts a channel id names: bit 0 colour 0, 1 colour 1, 2 alpha 0,
// 3 alpha 1.
u32 ChannelParts(GXChannelID channel) {
    switch (channel) {
    case GX_COLOR0:
        return 1;
    case GX_COLOR1:
        return 2;
    case GX_ALPHA0:
        return 4;
    case GX_ALPHA1:
        return 8;
    // 5 is bits 0 and 2: colour 0 and alpha 0.
    case GX_COLOR0A0:
        return 5;
    case GX_COLOR1A1:
        // 10 is bits 1 and 3: colour 1 and alpha 1.
        return 10;
    default:
        // An id it does not name gives no parts, so the setters change nothing.
        return 0;
    }
}

// Sets the colour and alpha parts the channel id names in a pair of channel colours.
void SetChannelColor(GXColor (&colors)[2], GXChannelID channel, GXColor color) {
    const u32 parts = ChannelParts(channel);
    for (u32 c = 0; c < 2; ++c) {
        GXColor& out = colors[c];
        // A colour bit replaces red, green and blue but keeps the stored alpha. For GX_COLOR0A0
        // (5), pass 0 sets both colour and alpha of colours[0], and pass 1 sets nothing.
        if (parts & (1u << c)) {
            out = {color.r, color.g, color.b, out.a};
        }
        // Alpha bits are 4 << c: 4 for the first colour, 8 for the second.
        if (parts & (4u << c)) {
            out.a = color.a;
        }
    }
}

}  // namespace

void GXSetNumChans(u8 count) {
    GX_RECORD(SetNumChans, count);
    // More than two colour channels are clamped to two.
    Channels().numChans = std::min<u32>(count, 2);
}

void GXSetChanCtrl(GXChannelID channel, GXBool enable, GXColorSrc ambSrc, GXColorSrc matSrc, u32 lightMask,
                   GXDiffuseFn diffuseFn, GXAttnFn attnFn) {
    GX_RECORD(SetChanCtrl, channel, enable, ambSrc, matSrc, lightMask, diffuseFn, attnFn);
    const u32 parts = ChannelParts(channel);
    // Part bit i is channels[i], in the order colour 0, colour 1, alpha 0, alpha 1.
    for (u32 i = 0; i < 4; ++i) {
        if (parts & (1u << i)) {
            // Only the low eight bits of the light mask are kept, one per light slot.
            Channels().channels[i] = {enable != GX_FALSE, ambSrc, matSrc, lightMask & 0xFF, diffuseFn, attnFn};
        }
    }
}

void GXSetChanMatColor(GXChannelID channel, GXColor color) {
    GX_RECORD(SetChanMatColor, channel, color);
    SetChannelColor(Lights().matColor, channel, color);
}

void GXSetChanAmbColor(GXChannelID channel, GXColor color) {
    GX_RECORD(SetChanAmbColor, channel, color);
    SetChannelColor(Lights().ambColor, channel, color);
}

void GXInitLightColor(GXLightObj* light, GXColor color) {
    GX_RECORD(InitLightColor, light, color);
    if (light != nullptr) {
        light->color = color;
    }
}

void GXInitLightPos(GXLightObj* light, f32 x, f32 y, f32 z) {
    GX_RECORD(InitLightPos, light, x, y, z);
    if (light != nullptr) {
        light->position[0] = x;
        light->position[1] = y;
        light->position[2] = z;
    }
}

// The bit names the light slot (GX_LIGHT0 << i); one bit at a time.
void GXLoadLightObjImm(const GXLightObj* light, u32 lightBit) {
    GX_RECORD(LoadLightObjImm, light, lightBit);
    // Rejects null, zero, anything past the eighth slot's bit 0x80 and any mask with more than one
    // bit (x & (x - 1) is nonzero then). For example 0x20 loads slot 5, and 0x30 loads nothing.
    if (light == nullptr || lightBit == 0 || lightBit > 0x80 || (lightBit & (lightBit - 1)) != 0) {
        return;
    }
    GXDrawState::Light& slot = Lights().lights[__builtin_ctz(lightBit)];
    std::copy(light->position, light->position + 3, slot.position);
    slot.color = light->color;
}
