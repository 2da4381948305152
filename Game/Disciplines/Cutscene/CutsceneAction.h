#pragma once
#include "Library/Base/Object.h"

class Cutscene;

// One entry of a cutscene's timeline. The cutscene starts it once its start time has come,
// updates it while it runs and ends it when the cutscene stops; an action may also end itself.
class CutsceneAction : public Object {
public:
    CutsceneAction() = default;
    ~CutsceneAction() override = default;
    CutsceneAction(const CutsceneAction&) = delete;
    CutsceneAction& operator=(const CutsceneAction&) = delete;

    virtual void Start();
    // Advances activeTime while the action runs.
    virtual void Update(float deltaTime);
    virtual void End();
    // Back to idle.
    virtual void Reset();
    virtual bool HasStarted() const { return started; }
    virtual bool HasEnded() const { return ended; }
    // "StartTime" only: the subclasses open their section around it.
    void Serialize(Serializer* serializer, const char* name) override;

    Cutscene* cutscene = nullptr;
    // Seconds on the owner's clock.
    float startTime = 0.0f;
    // Seconds since the action started.
    float activeTime = 0.0f;
    bool started = false;
    bool ended = false;
};
