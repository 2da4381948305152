#include "Game/Hud/HudMapSettings.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

// A factor that is no number would throw the player's marker off every screen: the file's
// value is reported and the map keeps its full size on that axis.
void KeepFinite(float& factor, const char* key) {
    if (!std::isfinite(factor)) {
        Warning("HudMapSettings: %s is no number; the map keeps the factor 1", key);
        factor = 1.0f;
    }
}

}  // namespace

void HudMapSettings::Register() {
    FactoryRegister<Object, HudMapSettings>::RegisterOnce(CLASS_NAME);
}

void HudMapSettings::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("HudMap", section);
    serializer->Update("ScaleFactorX", &scale.x);
    serializer->Update("ScaleFactorY", &scale.y);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        KeepFinite(scale.x, "ScaleFactorX");
        KeepFinite(scale.y, "ScaleFactorY");
    }
}
