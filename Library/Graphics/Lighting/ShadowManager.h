#pragma once
#include "Library/Math/Box.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/Singleton.h"

#include <vector>

class GameElement;
class ProjectiveShadow;
struct ShadowBox;

// The registry of the game elements that cast projected shadows (each with the resolution of
// its shadow map) and of those that receive them. Elements register and unregister
// themselves; the manager never owns them. It owns the shadow boxes and the pool of
// projective shadows that the shadow drawing fills.
class ShadowManager : public Singleton<ShadowManager> {
public:
    static constexpr unsigned int MIN_RESOLUTION = 8;
    static constexpr unsigned int MAX_RESOLUTION = 256;

    struct ShadowCasterItem {
        GameElement* element = nullptr;
        ProjectiveShadow* shadow = nullptr;
        Box shadowBox;
        unsigned int resolution = 0;
        Vector3 lightDirection{0.0f, 0.0f, 0.0f};
        Color shadowColor;
        unsigned int samples = 0;
        float blurFactor = 0.0f;
    };

    struct ShadowPoolElement {
        ProjectiveShadow* shadow = nullptr;
        unsigned int resolution = 0;
        unsigned int lastOwnerId = 0;
        bool isUsed = false;
    };

    ~ShadowManager() override;

    // Once per element: a second call for a registered caster changes nothing. The
    // resolution is clamped to MIN_RESOLUTION..MAX_RESOLUTION; colour, filter samples and
    // blur start at the manager's defaults.
    void AddCaster(GameElement* element, unsigned int resolution);
    // The other casters keep their order; nothing for an element that casts no shadow.
    void RemoveCaster(GameElement* element);
    // Once per element.
    void AddReceiver(GameElement* element);
    void RemoveReceiver(GameElement* element);
    void DestroyShadowBoxes();
    // Deletes the pooled shadows, forgets every caster and receiver, deletes the boxes.
    void Exit();

    // The element's caster entry, or null.
    const ShadowCasterItem* FindCaster(const GameElement* element) const;
    bool IsReceiver(const GameElement* element) const;
    const std::vector<ShadowCasterItem>& GetCasters() const { return shadowCasters; }
    const std::vector<GameElement*>& GetReceivers() const { return shadowReceivers; }

    Vector3 defaultLightDirection{0.0f, -1.0f, 0.0f};
    Color defaultShadowColor{0, 0, 0, 255};
    unsigned int defaultFilterSamples = 3;
    float defaultBlurFactor = 1.0f;
    // Owned.
    std::vector<ShadowBox*> shadowBoxes;
    std::vector<ShadowPoolElement> shadowPool;
    // The shadow drawing's own bookkeeping of a frame.
    unsigned int internalCounter = 0;
    ShadowCasterItem* currentCasterItem = nullptr;
    unsigned int flushedCount = 0;
    std::vector<GameElement*> acquiringElements;
    std::vector<GameElement*> visibleInLastFrame;

private:
    friend class Singleton<ShadowManager>;
    ShadowManager() = default;

    std::vector<ShadowCasterItem> shadowCasters;
    std::vector<GameElement*> shadowReceivers;
};
