#pragma once
#include "Library/Util/Singleton.h"

#include <utility>
#include <vector>

class AnimationLibrary;
class AnimationSequence;
class AnimationSyncListener;
class AnimationSyncPoint;
class GrannyModel;
class GrannyScene;
struct AnimationSyncPointInfo;

// Animates models by name: the game asks for a sequence of a library on a model, and the
// system finds a transition of the library that leads there from what the model plays now,
// plays it, and replaces it by its end sequence once it has arrived. Overlays fade in over the
// main sequence; sync points are checked every frame. Libraries live for one game state.
class AnimationSystem : public Singleton<AnimationSystem> {
public:
    struct OverlaySequence {
        AnimationSequence* sequence = nullptr;
        float easeInTime = 0.0f;
        float easeOutTime = 0.0f;
        float easeInTotalTime = 0.0f;
        float easeOutTotalTime = 0.0f;
    };

    ~AnimationSystem() override;

    // Nothing to set up.
    void Init() {}
    // Deletes every library still registered, reporting each ("AnimationSystem: Library <%s>
    // was not removed!"), and empties the lists.
    void Exit();
    void Update(float dt);

    void AddLibrary(const char* fileName, const char* libName, GrannyScene* scene);
    void RemoveLibrary(const char* libName);
    AnimationLibrary* GetLibrary(const char* libName) const;
    bool ContainsLibrary(const char* libName) const;
    unsigned int GetLibraryCount() const { return static_cast<unsigned int>(registry.size()); }

    void PlaySequence(const char* libName, const char* seqName, GrannyModel* model);
    void StartSequence(const char* libName, const char* seqName, GrannyModel* model);
    void StopSequence(GrannyModel* model, const char* nextStart, const char* nextEnd);
    void ForceSequence(const char* libName, const char* seqName, GrannyModel* model);
    void StartOverlayAnimation(const char* libName, const char* seqName, GrannyModel* model, float easeInTime);
    void StopOverlayAnimation(const char* libName, const char* seqName, GrannyModel* model, float easeOutTime);
    AnimationSequence* GetActiveSequence(GrannyModel* model) const;
    const OverlaySequence* GetActiveOverlay(GrannyModel* model, const char* seqName) const;
    void RemoveActiveSequence(GrannyModel* model);
    void RemoveActiveOverlay(GrannyModel* model, const char* seqName);

    void AddSyncListener(AnimationSyncListener* listener);
    void RemoveSyncListener(AnimationSyncListener* listener);
    void NotifySyncListeners(AnimationSyncPoint* syncPoint, AnimationSyncPointInfo* info);

    // A model going away: its entries are dropped and every sequence lets go of its trackers.
    void ForgetModel(GrannyModel* model);

private:
    friend class Singleton<AnimationSystem>;
    AnimationSystem();

    void UpdateActiveSequences(float dt);
    void UpdateOverlays(float dt);
    // False when the overlay has faded out and was stopped.
    static bool FadeOverlay(OverlaySequence& overlay, float dt);

    std::vector<AnimationLibrary*> registry;
    std::vector<std::pair<GrannyModel*, AnimationSequence*>> activeSequences;
    std::vector<std::pair<GrannyModel*, OverlaySequence>> activeOverlays;
    std::vector<AnimationSyncListener*> syncListeners;
};
