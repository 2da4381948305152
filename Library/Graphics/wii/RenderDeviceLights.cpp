// The render device's hardware lights: the bound lights in the hardware's eye space and the
// colour channel they light.
#include "Console/gx/GX.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"

namespace {

constexpr float DIRECTIONAL_LIGHT_DISTANCE = 1000000.0f;

}  // namespace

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
