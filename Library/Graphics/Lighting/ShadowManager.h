#pragma once
#include "Library/Util/Singleton.h"

#include <vector>

class GameElement;

// The registry of the game elements that cast projected shadows (each with the resolution of
// its shadow map) and of those that receive them. Elements register and unregister
// themselves; the manager never owns them. So far only the registry: the shadow boxes, the
// pool of projective shadows and their drawing join here with the rest of the lighting.
class ShadowManager : public Singleton<ShadowManager> {
public:
    static constexpr unsigned int MIN_RESOLUTION = 8;
    static constexpr unsigned int MAX_RESOLUTION = 256;

    struct ShadowCasterItem {
        GameElement* element = nullptr;
        unsigned int resolution = 0;
    };

    ~ShadowManager() override;

    // Once per element: a second call for a registered caster changes nothing. The
    // resolution is clamped to MIN_RESOLUTION..MAX_RESOLUTION.
    void AddCaster(GameElement* element, unsigned int resolution);
    // The other casters keep their order; nothing for an element that casts no shadow.
    void RemoveCaster(GameElement* element);
    void AddReceiver(GameElement* element);
    void RemoveReceiver(GameElement* element);
    // Forgets every caster and receiver.
    void Exit();

    // The element's caster entry, or null.
    const ShadowCasterItem* FindCaster(const GameElement* element) const;
    bool IsReceiver(const GameElement* element) const;
    const std::vector<ShadowCasterItem>& GetCasters() const { return shadowCasters; }
    const std::vector<GameElement*>& GetReceivers() const { return shadowReceivers; }

private:
    friend class Singleton<ShadowManager>;
    ShadowManager() = default;

    std::vector<ShadowCasterItem> shadowCasters;
    std::vector<GameElement*> shadowReceivers;
};
