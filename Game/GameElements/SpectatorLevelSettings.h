#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Color.h"
#include "Library/Util/Singleton.h"

// What a level may change about its crowds. The world adds it to every level's cast as
// "SpectatorLevelSettings", so each level's settings file sets it anew.
class SpectatorLevelSettings : public Object, public Singleton<SpectatorLevelSettings> {
public:
    static constexpr const char* MEMBER_NAME = "SpectatorLevelSettings";

    ~SpectatorLevelSettings() override;

    void Serialize(Serializer* serializer, const char* name) override;

    // Factor on every spectator's scale in this level.
    float scale = 1.0f;
    // The crowds' detail factor once the race is over.
    float postDisciplineDetailFactor = 4.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

private:
    friend class Singleton<SpectatorLevelSettings>;
    SpectatorLevelSettings() = default;
};
