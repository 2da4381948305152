#pragma once
#include "Library/AnimationSystem/AnimationTransition.h"

#include <vector>

class XmlNode;

// Blends the start sequence out and the end sequence in over `duration`, beginning `fadeStart`
// seconds after it is played, or that long after the start sequence reaches a sync point or its
// end. With sync paths it takes the path whose sync point comes first.
class AnimationTransitionCrossfade : public AnimationTransition {
public:
    struct SyncPath {
        float fadeStart = 0.0f;
        float duration = 0.0f;
        String syncPoint;
        String destinationSyncPoint;
    };

    explicit AnimationTransitionCrossfade(AnimationLibrary* library);

    void Create(XmlNode* node, const String& startName);
    void Create(const String& startName, const String& endName, float newFadeStart, float newDuration,
                const String& newSyncPoint, const String& newDestinationSyncPoint);

    void Play(GrannyModel* model) override;
    void Pause() override;
    void Resume() override;
    void Stop(const char* nextStart, const char* nextEnd) override;
    void Update(float dt) override;
    void UpdateSyncPoints(float dt) override;
    const char* GetPlayingSequenceName() const override;

    bool ShouldStartCrossfade() const { return elapsedTime >= fadeStart; }
    bool CanStartNextChain() const { return elapsedTime >= fadeStart + duration; }
    bool HasSyncPaths() const { return !syncPaths.empty(); }
    const SyncPath* GetNextSyncPath() const;
    float GetWeight() const { return weight; }
    float GetFadeStart() const { return fadeStart; }

private:
    void MakeName();
    float BlendPosition() const;

    AnimationSequence* startAnimation = nullptr;
    AnimationSequence* endAnimation = nullptr;
    float initialfadeStart = 0.0f;
    float fadeStart = 0.0f;
    float duration = 0.0f;
    float elapsedTime = 0.0f;
    float weight = 0.0f;
    String syncPoint;
    String destinationSyncPoint;
    std::vector<SyncPath> syncPaths;
};
