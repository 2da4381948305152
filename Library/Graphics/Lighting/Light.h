#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Math.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"

// One hardware light as game states describe it and hand it to the graphics manager, which
// binds it to a light slot. Only directional placement, position, direction and the colours
// reach the hardware; range, cone and fall-off are kept for the platforms that use them.
// Game states fill their lights from their settings files.
class Light : public Object {
public:
    enum LightType {
        LIGHTTYPE_DIRECTIONAL = 0,
        LIGHTTYPE_POINT = 1,
        LIGHTTYPE_SPOT = 2,
        LIGHTTYPE_COUNT = 3,
        LIGHTTYPE_NONE = 4,
    };

    Light() = default;

    // The keys a light of this type uses: attenuation only for point and spot lights, the
    // cone only for spots. A direction read from a file is made unit length; a type that is
    // none of the three is reported and read as directional.
    void Serialize(Serializer* serializer, const char* section) override;

    virtual void Render() {}
    virtual void Update(float) {}

    void Enable(bool enable) { enabled = enable; }
    void SetType(LightType lightType) { type = lightType; }
    void SetDiffuse(const Color& color) { diffuse = color; }
    void SetAmbient(const Color& color) { ambient = color; }

    bool enabled = false;
    LightType type = LIGHTTYPE_DIRECTIONAL;
    Vector3 position = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 direction = Vector3(0.0f, -1.0f, 0.0f);
    Vector3 attenuation = Vector3(1.0f, 0.0f, 0.0f);  // constant, linear, quadratic
    float maxRange = 100.0f;
    float outerAngle = Math::PI * 0.5f;
    float innerAngle = 0.0f;
    float fallOff = 1.0f;
    Color ambient = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Color diffuse = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color specular = Color(0.0f, 0.0f, 0.0f, 1.0f);

private:
    static LightType TypeRead(int value, const char* section);
};
