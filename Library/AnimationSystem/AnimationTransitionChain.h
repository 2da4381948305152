#pragma once
#include "Library/AnimationSystem/AnimationTransition.h"

#include <memory>
#include <vector>

class AnimationTransitionCrossfade;
class XmlNode;

// Leads from the start sequence through intermediate sequences to the end sequence, one
// crossfade after another, each beginning when the previous blend is complete. It reuses one
// crossfade for every step.
class AnimationTransitionChain : public AnimationTransition {
public:
    struct AnimationChainPart {
        String sequenceName;
        float fadeStart = 0.0f;
        float duration = 0.0f;
        float delay = 0.0f;
        String syncPoint;
        String destinationSyncPoint;
    };

    explicit AnimationTransitionChain(AnimationLibrary* library);
    ~AnimationTransitionChain() override;

    // False, with a report, for a chain without parts: it has nowhere to lead through.
    bool Create(XmlNode* node);

    void Play(GrannyModel* model) override;
    void Pause() override;
    void Resume() override;
    void Stop(const char* nextStart, const char* nextEnd) override;
    void Update(float dt) override;
    void UpdateSyncPoints(float dt) override;
    const char* GetPlayingSequenceName() const override;
    void ForgetModel(GrannyModel* gone) override;

    int GetCurrentPart() const { return currentPart; }
    int GetPartCount() const { return static_cast<int>(chainParts.size()); }

private:
    void StepToNextPart();

    std::vector<AnimationChainPart> chainParts;
    float fadeStart = 0.0f;
    float duration = 0.0f;
    String syncPoint;
    String destinationSyncPoint;
    std::unique_ptr<AnimationTransitionCrossfade> currentTransition;
    int currentPart = 0;
    GrannyModel* model = nullptr;
};
