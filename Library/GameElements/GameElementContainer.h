#pragma once
#include "Library/Math/Vector3.h"
#include "Library/Util/Singleton.h"

#include <cstddef>
#include <vector>

class Frustum;
class GameElement;

// Every live game element of the running state, in one list kept in drawing order: opaque
// elements first, then transparent ones, each group by rising priority. The state updates the
// elements through it each frame, culled against the active level's camera frustum, and draws
// them in two passes: opaque, then transparent from back to front.
//
// Elements add themselves when constructed and remove themselves when destroyed; the
// container never owns them. An element may create or destroy elements from its Update or
// Render: the running pass neither skips nor repeats anyone because of it, and the list is
// re-sorted at the start of the next pass.
class GameElementContainer : public Singleton<GameElementContainer> {
public:
    void Add(GameElement* element);
    // The first occurrence; nothing for null or an element not in the list.
    void Delete(GameElement* element);
    // The first element whose name equals name exactly (case counts), or null.
    GameElement* Find(const char* name) const;

    void Update(float deltaTime);
    void RenderOpaque();
    void RenderTransparent();

    // Empties the list and frees its storage; the elements stay alive.
    void Destroy();

    // The list in drawing order as of the last pass (or the last Cleanup).
    const std::vector<GameElement*>& GetElements() const { return gameElements; }
    unsigned int GetNumOpaque() const { return numOpaque; }

    // Re-sorts by transparency and priority when elements came or went since the last sort.
    void Cleanup();
    // Sorts each run of equal priority among the transparent elements from far to near.
    void SortTransparentItems(const Vector3& cameraPos);

    // a goes before b: opaque before transparent, then lower priority first.
    static bool GreaterGameElement(GameElement* a, GameElement* b);
    // a goes before b: a's reference point (position plus bounding-sphere centre) is farther
    // from sortRefPos.
    static bool DistanceSort(GameElement* a, GameElement* b);

    // The camera position DistanceSort measures from.
    static inline Vector3 sortRefPos{0.0f, 0.0f, 0.0f};

private:
    friend class Singleton<GameElementContainer>;
    // While the container lives, mesh emitters given a character name draw from that
    // element's model.
    GameElementContainer();
    ~GameElementContainer();

    struct DistanceKey {
        float squaredDistance;
        GameElement* element;
    };

    // The step of both drawing passes: the element is drawn when it passes their flag and
    // culling tests.
    static void RenderIfDrawn(GameElement& element);
    // The squared distance DistanceSort compares; a position that is no number sorts nearest.
    static float SortDistance(const GameElement& element);
    static void UpdateElement(GameElement& element, const Frustum& frustum, float deltaTime);
    void SortRun(std::size_t begin, std::size_t end);
    // Walks [begin, end) with the pass cursor, which Delete keeps in step.
    template <typename Visit>
    void RunPass(std::size_t begin, std::size_t end, Visit visit);

    std::vector<GameElement*> gameElements;
    unsigned int numOpaque = 0;
    bool dirty = false;
    // The running pass: the index it is at and where it stops; a Delete from inside the pass
    // moves both so that the pass neither skips nor repeats an element.
    bool passRunning = false;
    std::size_t passIndex = 0;
    std::size_t passEnd = 0;
    // Reused by every back-to-front sort.
    std::vector<DistanceKey> sortKeys;
};
