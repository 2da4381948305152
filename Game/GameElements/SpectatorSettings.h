#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"

// The crowd resources and the level-of-detail budget shared by every spectator group of a
// level. So far it takes its place in the "Global" cast and follows the state changes; the
// crowd figures, their billboard textures and the level-of-detail settings come with the
// spectators.
class SpectatorSettings : public Singleton<SpectatorSettings>, public Object {
public:
    static constexpr const char* MEMBER_NAME = "SpectatorSettings";

    ~SpectatorSettings() override;

    // Registers the settings as a member of the "Global" cast (the cast must exist).
    void OnGameInit();
    // Destroys the settings' data.
    void OnGameExit();
    // Destroys the crowd billboard textures of the old state.
    void OnGameStateExit();
    // Creates the crowd billboard textures of the new state, applies the default level of
    // detail and finds the shadow faces of every crowd.
    void OnAfterGameStateInit();

    bool HasBillboards() const { return hasBillboards; }

private:
    friend class Singleton<SpectatorSettings>;
    SpectatorSettings() = default;

    bool hasBillboards = false;
};
