/*
 * Writes and reads a light's settings in a "Light" section, and turns a stored type number back
 * into a LightType. The type goes through an int for the serializer. Only on reading is that int
 * checked by TypeRead, and the checked type then decides which of the following keys are expected.
 */
#include "Library/Graphics/Lighting/Light.h"

#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

void Light::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("Light", section);
    serializer->Update("Enabled", &enabled);
    serializer->Hint("Type", "combobox [Directional][Point][Spot]");
    // On writing this int carries the current type out; on reading Update fills it before it is
    // checked.
    int typeValue = type;
    serializer->Update("Type", &typeValue);
    if (serializer->IsReading()) {
        type = TypeRead(typeValue, section);
    }
    serializer->Update("Position", &position);
    serializer->Update("Direction", &direction);
    serializer->Update("Ambient", &ambient);
    serializer->Update("Diffuse", &diffuse);
    serializer->Update("Specular", &specular);
    serializer->Update("Range", &maxRange);
    // Tested after TypeRead, so on reading the type just read chooses the keys: a point light
    // reads Attenuation but no cone keys.
    if (type == LIGHTTYPE_POINT || type == LIGHTTYPE_SPOT) {
        serializer->Update("Attenuation", &attenuation);
    }
    if (type == LIGHTTYPE_SPOT) {
        serializer->Update("OuterAngle", &outerAngle);
        serializer->Update("InnerAngle", &innerAngle);
        serializer->Update("FallOff", &fallOff);
    }
    serializer->SectionEnd();
    // Done after the section so the stored value is kept as written; a read (0, 2, 0) becomes (0,
    // 1, 0).
    if (serializer->IsReading()) {
        direction.Normalize();
    }
}

Light::LightType Light::TypeRead(int value, const char* section) {
    // Only the three the settings offer; any other number would pick keys no light has.
    if (value < LIGHTTYPE_DIRECTIONAL || value >= LIGHTTYPE_COUNT) {
        Error("Light '%s': unknown type %d, read as directional", section != nullptr ? section : "", value);
        return LIGHTTYPE_DIRECTIONAL;
    }
    return static_cast<LightType>(value);
}
