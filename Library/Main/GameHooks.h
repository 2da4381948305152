#pragma once
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <functional>

class Texture;

// What the program layer asks of the game's own services while it runs: the frame's game
// services, the hooks around a state switch and a few answers. The library cannot name the
// game's services, so the game fills these with its callbacks (MainCallbacks::RegisterServices)
// at start-up; a hook nobody filled does nothing, and an answer nobody filled is "no"/none.
// What the game elements ask of the game sits below, with them (ElementHooks).
class GameHooks : public Singleton<GameHooks> {
public:
    // Every frame with the real frame time, after the sound engine (the voice-over).
    std::function<void(float)> updateRealTime;
    // Every frame with the game time, before the state machine (the screen fader).
    std::function<void(float)> updateGameTime;
    // Last in the frame's 2D pass, above the loading screen (the screen fader).
    std::function<void()> render2dTop;
    // Around the creation of a new state: before it is created, once its Init has loaded every
    // game element, and after its archive closed.
    std::function<void()> beforeStateCreated;
    std::function<void()> elementsLoaded;
    std::function<void()> afterStateInitialised;
    // A save runs: resets and power-offs wait for it.
    std::function<bool()> isSaving;
    // A video plays: the frame loop does not probe the disc under it.
    std::function<bool()> isVideoPlaying;
    // Pause or resume every open video, and mute or unmute its sound (the home-button menu
    // and the fatal error screen stop what plays under them).
    std::function<void(bool)> pauseVideo;
    std::function<void(bool)> muteVideo;
    // The last picture of the image-space effects, which stands still behind the home-button
    // menu; null for none.
    std::function<Texture*()> frozenPicture;
    // Internal storage reported an error that the menus must handle first.
    std::function<bool()> isStorageErrorPending;
    // The id of the current event ("Skiing_SkiSlalom_SkiSlalom_1"), or empty for none.
    std::function<String()> currentEventId;

    // Empties every hook, the elements' too.
    void Clear();

    // The calls and answers, safe when nothing was filled in.
    void UpdateRealTime(float dt) const { Call(updateRealTime, dt); }
    void UpdateGameTime(float dt) const { Call(updateGameTime, dt); }
    void Render2dTop() const { Call(render2dTop); }
    void BeforeStateCreated() const { Call(beforeStateCreated); }
    void ElementsLoaded() const { Call(elementsLoaded); }
    void AfterStateInitialised() const { Call(afterStateInitialised); }
    bool IsSaving() const { return Ask(isSaving, false); }
    bool IsVideoPlaying() const { return Ask(isVideoPlaying, false); }
    void PauseVideo(bool pause) const { Call(pauseVideo, pause); }
    void MuteVideo(bool mute) const { Call(muteVideo, mute); }
    Texture* FrozenPicture() const { return Ask(frozenPicture, static_cast<Texture*>(nullptr)); }
    bool IsStorageErrorPending() const { return Ask(isStorageErrorPending, false); }
    String CurrentEventId() const { return Ask(currentEventId, String()); }

private:
    friend class Singleton<GameHooks>;
    GameHooks() = default;

    template <typename Hook, typename... Args>
    static void Call(const Hook& hook, Args... args) {
        if (hook != nullptr) {
            hook(args...);
        }
    }
    template <typename Answer, typename Value>
    static Value Ask(const Answer& answer, Value none) {
        return answer != nullptr ? answer() : none;
    }
};
