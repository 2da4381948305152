/*
 * Sets up and opens immediate-mode primitives. SetVertexFormat looks the requested format up in a
 * table of attribute layouts and declares each attribute, sent directly, in the shared
 * vertex-format slot. Begin opens a primitive in that same slot, so the format has to be set
 * first. End marks the render device so that its next vertex unit binds again.
 */
#include "Library/Graphics/wii/RenderImmediate.h"

#include "Console/gx/GXDraw.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"

#include <iterator>

namespace {

// One vertex attribute, with the component count and type that SetVertexFormat passes to
// GXSetVtxAttrFmt.
struct AttributeFormat {
    GXAttr attribute;
    GXCompCnt count;
    GXCompType type;
};

constexpr AttributeFormat POSITION{GX_VA_POS, GX_POS_XYZ, GX_F32};
constexpr AttributeFormat NORMAL{GX_VA_NRM, GX_NRM_NBT, GX_F32};
constexpr AttributeFormat COLOR0{GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8};
constexpr AttributeFormat COLOR1{GX_VA_CLR1, GX_CLR_RGBA, GX_RGBA8};
constexpr AttributeFormat TEX0{GX_VA_TEX0, GX_TEX_ST, GX_F32};
constexpr AttributeFormat TEX1{GX_VA_TEX1, GX_TEX_ST, GX_F32};
constexpr AttributeFormat TEX2{GX_VA_TEX2, GX_TEX_ST, GX_F32};
constexpr AttributeFormat TEX3{GX_VA_TEX3, GX_TEX_ST, GX_F32};

// The longest layouts in the table have five attributes.
constexpr int MAX_ATTRIBUTES = 5;

struct Layout {
    int count;
    AttributeFormat attributes[MAX_ATTRIBUTES];
};

// Indexed by Render2d::ImmediateRenderFormat, attributes in vertex order.
constexpr Layout LAYOUTS[] = {
    {1, {POSITION}},
    {2, {POSITION, COLOR0}},
    {2, {POSITION, TEX0}},
    {3, {POSITION, NORMAL, TEX0}},
    {3, {POSITION, COLOR0, TEX0}},
    {4, {POSITION, COLOR0, COLOR1, TEX0}},
    {5, {POSITION, COLOR0, COLOR1, TEX0, TEX1}},
    {3, {POSITION, TEX0, TEX1}},
    {5, {POSITION, TEX0, TEX1, TEX2, TEX3}},
};
// Adding a render format without a row here, or a row without a format, stops the build.
static_assert(std::size(LAYOUTS) == Render2d::IMMEDIATE_FORMAT_COUNT);

}  // namespace

void RenderImmediate::SetVertexFormat(Render2d::ImmediateRenderFormat format) {
    // The clear comes before the range check, so an invalid format leaves no attributes declared.
    // It also drops attributes left over from the previous layout.
    GXClearVtxDesc();
    if (format < 0 || format >= Render2d::IMMEDIATE_FORMAT_COUNT) {
        return;
    }
    const Layout& layout = LAYOUTS[format];
    for (int i = 0; i < layout.count; ++i) {
        const AttributeFormat& attribute = layout.attributes[i];
        GXSetVtxDesc(attribute.attribute, GX_DIRECT);
        GXSetVtxAttrFmt(vertexFmt, attribute.attribute, attribute.count, attribute.type, 0);
    }
}

void RenderImmediate::Begin(PrimitiveType type, unsigned int numVertices, unsigned int) {
    // The count is narrowed to the 16 bits GXBegin takes, so 65536 would become 0.
    GXBegin(Convert::ConvertPrimitiveType(type), vertexFmt, static_cast<u16>(numVertices));
}

void RenderImmediate::End() {
    // With no render device there is nothing to flag.
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    if (device != nullptr) {
        device->SetForceVertexUnitUpdate(true);
    }
}
