#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Util/Singleton.h"

// The crowd resources and the level-of-detail budget shared by every spectator group of a
// level. So far it takes its place in the "Global" cast and follows the state changes; the
// crowd figures, their billboard textures and the level-of-detail settings come with the
// spectators. It is a game element so that it is serialised and reached like the elements it
// serves.
class SpectatorSettings : public Singleton<SpectatorSettings>, public GameElement {
public:
    static constexpr const char* MEMBER_NAME = "SpectatorSettings";

    ~SpectatorSettings() override;

    // Settings only: nothing to update or draw of its own.
    void Update(float deltaTime) override;
    void Render() override;
    // The crowd shadows of this frame, drawn by the world after the level; no crowd group
    // exists yet, so there is nothing to draw.
    void RenderShadows();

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
