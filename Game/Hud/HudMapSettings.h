#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"

// The mini-map's tuning of a discipline, kept in the discipline's cast: how much of the map's
// square the course fills along each screen axis.
class HudMapSettings : public Object {
public:
    static constexpr const char* CLASS_NAME = "HudMapSettings";

    HudMapSettings() = default;
    ~HudMapSettings() override = default;

    // Registers the class in the object factory (once), so that settings files can name it.
    static void Register();

    void Serialize(Serializer* serializer, const char* section) override;

    Vector2 scale = Vector2(1.0f, 1.0f);
};
