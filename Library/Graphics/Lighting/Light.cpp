#include "Library/Graphics/Lighting/Light.h"

#include "Library/Serialization/Serializer.h"

void Light::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("Light", section);
    serializer->Update("Enabled", &enabled);
    serializer->Hint("Type", "combobox [Directional][Point][Spot]");
    int typeValue = type;
    serializer->Update("Type", &typeValue);
    type = static_cast<LightType>(typeValue);
    serializer->Update("Position", &position);
    serializer->Update("Direction", &direction);
    serializer->Update("Ambient", &ambient);
    serializer->Update("Diffuse", &diffuse);
    serializer->Update("Specular", &specular);
    serializer->Update("Range", &maxRange);
    if (type == LIGHTTYPE_POINT || type == LIGHTTYPE_SPOT) {
        serializer->Update("Attenuation", &attenuation);
    }
    if (type == LIGHTTYPE_SPOT) {
        serializer->Update("OuterAngle", &outerAngle);
        serializer->Update("InnerAngle", &innerAngle);
        serializer->Update("FallOff", &fallOff);
    }
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        direction.Normalize();
    }
}
