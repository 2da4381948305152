#pragma once
#include "Library/Main/GameState.h"

#include <vector>

class RenderAble;

// The common base of the game's states: it brings the animation system and the per-state
// managers up and down, gives each state its own sound bank named after its class, updates
// the game elements and draws them opaque first, then transparent from back to front. Derived
// states call these versions from their own overrides.
class BaseState : public GameState {
public:
    BaseState() = default;
    ~BaseState() override;

    bool Init() override;
    // Releases everything the state put into the state's casts, its game elements and its
    // sound banks; only the two banks of start-up stay.
    bool Exit() override;
    // The state's sound-event bank, "<CP>\settings\<class>Sfx.txt".
    void InitSound() override;
    void Reset() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    // Draws nothing; derived states call it.
    bool Render2d() override = 0;
    // "reset" resets the state; answers false in every case.
    bool SystemMessage(const char* name, void* data1, void* data2) override;
    bool OnMessage(int message, void* data) override;

    virtual bool RenderOpaque();
    // The transparent game elements, then transparentObjects in list order.
    virtual bool RenderTransparent();
    virtual void InitCast();
    virtual bool IsPauseMenuShown() const;

    bool UpdateMenuInput();
    // Counts frames; each second that passes gives frameRate and timeMs anew.
    void CalculateFrameRate(float deltaTime);
    void ShowStatistics();

    int GetFrameRate() const { return frameRate; }
    float GetFrameTimeMs() const { return timeMs; }

    // Drawn after the transparent game elements; not owned.
    std::vector<RenderAble*> transparentObjects;

protected:
    int frameCount = 0;
    float frameTime = 0.0f;
    int frameRate = 0;
    float timeMs = 0.0f;
};
