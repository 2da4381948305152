#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/String.h"

// The award ceremony's spectators: they cheer every delay ± variance seconds while enabled,
// and on demand. The cheers are sound events of a loaded group.
class CeremonyAudience : public Object {
public:
    struct CeremonyAudienceInfo {
        String name;
        int count;
    };

    // A cheer variant is not repeated within this time of its event's last play.
    static constexpr float CHEER_INTERVAL = 0.2f;

    CeremonyAudience();
    ~CeremonyAudience() override;

    void Serialize(Serializer* serializer, const char* section) override;

    void Update(float deltaTime);
    // One of the two cheers, with equal chance.
    void TriggerCheer();

    float timer = 0.0f;
    bool updateEnabled = false;
    float delay = 1.0f;
    float variance = 0.0f;

private:
    CeremonyAudienceInfo cheerSounds[2];
};
