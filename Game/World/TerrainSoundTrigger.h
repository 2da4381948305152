#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Util/String.h"

class Voice;

// A level element that plays an ambient sound (a cheering crowd by default) while the camera is
// near it: within the trigger radius it plays again and again with random pauses, or once per
// visit; its volume fades from full at the inner radius to silence at the trigger radius, and
// it is panned by where it lies in the view. Leaving the trigger radius stops the sound and
// hands the voice back.
class TerrainSoundTrigger : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "TerrainSoundTrigger";

    // While false every trigger is silenced and kept restarted; the discipline switches them.
    static bool soundTriggersEnabled;
    // Whether the current discipline is in its pre-game phase, in which no sound starts. Null
    // while no discipline answers it: an element outside a discipline is never in pre-game.
    static bool (*isPreGamePhase)();

    // Lets level files create the element by its class name; a second call changes nothing.
    static void Register();

    TerrainSoundTrigger();
    ~TerrainSoundTrigger() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    // A new visit: the play-once sound may play again.
    virtual void Restart();

    // Distance from active camera 0 to the element; without an active camera the element is
    // out of everyone's hearing (the largest float).
    float GetDistanceToCamera() const;

    bool IsActive() const { return isActive; }
    const Voice* GetVoice() const { return sound; }

    String soundName = "WSD_CROWD_2D_CHEER_02";
    float masterVolume = 1.0f;
    float pauseMinLength = 0.0f;
    float pauseMaxLength = 0.0f;
    float radiusFull = 50.0f;
    float radiusTrigger = 100.0f;
    float panStrength = 1.0f;
    bool playOnce = false;

private:
    // Starts a silent voice when a play is due; its volume follows with the next update.
    void StartWhenDue(float deltaTime);
    // Volume by distance times the factor, and pan by the element's place in the view.
    void Steer(float volumeFactor);
    float DistanceVolume(float distance) const;
    float Pan() const;
    static bool InPreGame();

    Voice* sound = nullptr;
    bool isActive = false;
    float nextPlay = 0.0f;
    bool playedOnce = false;
    // Far away until the first update has measured it.
    float prevDistance;
};
