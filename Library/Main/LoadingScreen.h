#pragma once
#include "Console/os/OSAlarm.h"
#include "Library/Debug/PerformanceTimer.h"
#include "Library/Main/HomeButtonDisabledElement.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"

#include <atomic>
#include <vector>

class Texture;
class Thread;

// Covers the screen while a game state is replaced: it fades in over the old state, stays
// while the new one loads and fades out over the new one; the program object drives the fades
// through the opacity. While the new state initialises on the main thread, the loading screen
// draws from a thread of its own, woken every 0.02 s by an alarm, so that the picture keeps
// moving during long loads. Code that touches the graphics hardware meanwhile takes the
// render lock.
//
// The picture: black, a randomly chosen background, a row of six pulsing, rotating snowflakes
// and the icon that tells the home-button menu is not available.
class LoadingScreen : public Singleton<LoadingScreen> {
public:
    struct Section {
        float percentOfParent;  // this section's share of its parent
        float current;          // progress within the section, 0 to 1
    };

    static constexpr float ALARM_PERIOD = 0.02f;
    static constexpr unsigned int SECTION_RESERVE = 20;

    ~LoadingScreen() override;

    // Loads the snowflake and the icon; starts the draw thread again after an Exit.
    void Init();
    // Ends the draw thread (resumed and told to end, then joined) and releases the pictures.
    void Exit();

    // Prepares a loading for the named state; the two further names are not used.
    void BeginLoading(const char* stateName, const char* unused1, const char* unused2);
    void EndLoading();
    // Releases the background.
    void CleanUp();
    void SetOpacity(float value);
    float GetOpacity() const { return opacity; }
    // Draws on the main thread: inside the program object's frame at once, outside it at most
    // once per renderInterval unless forced; the first picture of a loading at once.
    void Render(bool force);
    // Hands the screen to the draw thread / takes it back; after EndThreadedRendering returns
    // no pass of the thread starts drawing.
    void BeginThreadedRendering();
    void EndThreadedRendering();
    void EnterRenderLock() { lock.Lock(); }
    void LeaveRenderLock() { lock.Unlock(); }

    void PushSection(float percentOfParent);
    // With no section left this does nothing.
    void PopSection();
    // Does nothing unless a loading is active; draws (Render(force)) after the change.
    void SetProgress(float progress, bool force);
    float GetProgress() const { return currentProgress; }
    unsigned int GetSectionCount() const { return static_cast<unsigned int>(activeSections.size()); }

    // A minimal loading picture for the disc probe when no loading is active.
    void RenderSimple();
    bool ShouldWaitAfterLoad(const char* stateName) const;

    // The draw passes made so far (by either thread).
    unsigned int GetPassCount() const { return passCount.load(); }
    bool IsRenderingDisabled() const { return renderingDisabled; }
    bool HasDrawThread() const { return drawThread != nullptr; }
    Texture* GetBackground() const { return background; }
    HomeButtonDisabledElement& GetHomeButtonDisabledElement() { return homeButtonDisabledElement; }

    bool isActive = false;
    std::atomic<bool> isThreadedRendering{false};
    bool showLoadingDots = false;
    float renderInterval = 1.0f;

private:
    friend class Singleton<LoadingScreen>;
    LoadingScreen();

    void DoRender();
    // Carries out a requested reset or power-off unless a save runs.
    void HandleResetOrPowerOff();
    void RenderLoadingDots(float alpha);
    void UpdateProgress();
    void DrawFrame();
    void StartDrawThread();
    void EndDrawThread();
    static void LoadingScreenCallback(OSAlarm* alarm, OSContext* context);

    std::vector<Section> activeSections;
    bool renderingDisabled = false;
    PerformanceTimer loadingTimer;
    HomeButtonDisabledElement homeButtonDisabledElement;
    float lastTimeRendered = 0.0f;
    // The loading has been drawn since it began. Its first picture is never held back: the
    // interval counts from that picture, so a program that starts within the first interval
    // still shows its loading screen.
    bool drawnThisLoading = false;
    // Set by the main thread while the draw thread draws with it.
    std::atomic<float> opacity{0.0f};
    Texture* background = nullptr;
    Texture* flake = nullptr;
    float currentProgress = 0.0f;
    CriticalSection lock;
    OSAlarm alarm;
    std::atomic<unsigned int> passCount{0};
    Thread* drawThread = nullptr;
};
