/*
 * Keeps the single list of live elements and drives the per-frame passes over it. Add appends and
 * Delete erases; both mark the list dirty. Cleanup, run first by Update, RenderOpaque and
 * RenderTransparent, re-sorts a dirty list into opaque then transparent order and records the
 * boundary in numOpaque. Each pass walks the list through RunPass, whose cursor Delete adjusts so
 * that an element destroyed mid-pass neither skips nor repeats others. RenderTransparent also
 * orders each equal-priority run of transparent elements from far to near as seen from the active
 * camera.
 */
#include "Library/GameElements/GameElementContainer.h"

#include "Library/GameElements/ElementHooks.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Math/Frustum.h"
#include "Library/ParticleSystem/MeshEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

GrannyModel* FindElementModel(const char* name) {
    GameElement* const element = GameElementContainer::Instance()->Find(name);
    return element != nullptr ? element->GetModel() : nullptr;
}

}  // namespace

GameElementContainer::GameElementContainer() {
    // Mesh emitters resolve element names through FindElementModel while this singleton exists;
    // the destructor removes that finder so no emitter calls into a destroyed container.
    MeshEmitter::SetModelFinder(FindElementModel);
}

GameElementContainer::~GameElementContainer() {
    MeshEmitter::SetModelFinder(nullptr);
}

void GameElementContainer::Add(GameElement* element) {
    gameElements.push_back(element);
    dirty = true;
}

void GameElementContainer::Delete(GameElement* element) {
    if (element == nullptr) {
        return;
    }
    const auto it = std::find(gameElements.begin(), gameElements.end(), element);
    if (it == gameElements.end()) {
        return;
    }
    // The index is taken before erase, which invalidates the iterator.
    const std::size_t index = static_cast<std::size_t>(it - gameElements.begin());
    gameElements.erase(it);
    dirty = true;
    // The leading opaque elements stay counted right until the next sort.
    if (index < numOpaque) {
        --numOpaque;
    }
    if (passRunning) {
        // For example, during a pass at index 5 that ends at 10, deleting index 2 makes passEnd 9
        // and passIndex 4, so the next ++passIndex lands on index 5, which now holds the element
        // that was at 6.
        if (index < passEnd) {
            --passEnd;
        }
        // The element at the cursor moved down one place: step back so the pass's next step
        // lands on it (unsigned wrap-around from 0 comes back to 0).
        if (index <= passIndex) {
            --passIndex;
        }
    }
}

GameElement* GameElementContainer::Find(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (GameElement* element : gameElements) {
        const char* elementName = element->GetName();
        // Nameless elements never match.
        if (elementName != nullptr && std::strcmp(elementName, name) == 0) {
            return element;
        }
    }
    return nullptr;
}

template <typename Visit>
void GameElementContainer::RunPass(std::size_t begin, std::size_t end, Visit visit) {
    passRunning = true;
    // The end is clamped to the list size, so a range larger than the list never indexes past it.
    passEnd = std::min(end, gameElements.size());
    // passIndex is a member so that Delete can move it while visit runs; elements that Add appends
    // during the pass lie at or beyond passEnd and are first visited in the next pass.
    for (passIndex = begin; passIndex < passEnd; ++passIndex) {
        // The list is indexed afresh on each step rather than through a held iterator, so a
        // reallocation caused by Add does no harm.
        visit(*gameElements[passIndex]);
    }
    passRunning = false;
}

void GameElementContainer::Update(float deltaTime) {
    // Sorting happens here, before the pass starts, never during it.
    Cleanup();
    const Frustum* const levelFrustum = ElementHooks::Instance()->ActiveLevelFrustum();
    // With no active level frustum, no element is culled or updated this frame.
    if (levelFrustum == nullptr) {
        return;
    }
    // A copy: an element's Update may end the level it culls against.
    const Frustum frustum = *levelFrustum;
    RunPass(0, gameElements.size(),
            [&frustum, deltaTime](GameElement& element) { UpdateElement(element, frustum, deltaTime); });
}

void GameElementContainer::UpdateElement(GameElement& element, const Frustum& frustum, float deltaTime) {
    // A disabled or NO_UPDATE element is neither culled nor updated, and its isCulled keeps its
    // previous value.
    if (element.GetStatus(GameElement::STATUS_NO_UPDATE) || !element.GetStatus(GameElement::STATUS_ENABLED)) {
        return;
    }
    if (element.GetStatus(GameElement::STATUS_SELF_CULLING)) {
        element.UpdateCulling(frustum);
    } else {
        const Sphere& local = element.GetBoundingSphere();
        // The local centre is moved into world space by the element's matrix; the radius is used
        // as it is.
        const Sphere world(element.GetMatrix() * local.position, local.radius);
        element.isCulled = frustum.Intersects(world) == INTERSECT_OUTSIDE;
    }
    const bool hidden = element.isCulled && element.GetStatus(GameElement::STATUS_HIDE_WHEN_CULLED);
    // An update is skipped only when the element is culled and has both HIDE_WHEN_CULLED and
    // NO_UPDATE_WHEN_CULLED set; the defaults (0x4063) have the first but not the second, so a
    // culled default element still updates.
    if (!(hidden && element.GetStatus(GameElement::STATUS_NO_UPDATE_WHEN_CULLED))) {
        element.Update(deltaTime);
    }
}

void GameElementContainer::RenderIfDrawn(GameElement& element) {
    if (element.GetStatus(GameElement::STATUS_ENABLED | GameElement::STATUS_VISIBLE) &&
        !element.GetStatus(GameElement::STATUS_NO_RENDER) &&
        !(element.isCulled && element.GetStatus(GameElement::STATUS_HIDE_WHEN_CULLED))) {
        element.Render();
    }
}

void GameElementContainer::RenderOpaque() {
    Cleanup();
    // [0, numOpaque) is the opaque block as Cleanup left it.
    RunPass(0, numOpaque, RenderIfDrawn);
}

void GameElementContainer::RenderTransparent() {
    Cleanup();
    // Without camera 0 the transparent elements keep their previous order.
    if (const Camera* camera = CameraManager::Instance()->GetActiveCamera(0)) {
        SortTransparentItems(camera->position);
    }
    RunPass(numOpaque, gameElements.size(), RenderIfDrawn);
}

void GameElementContainer::Destroy() {
    // Swapping with empty vectors frees their storage, which clear alone would keep.
    std::vector<GameElement*>().swap(gameElements);
    std::vector<DistanceKey>().swap(sortKeys);
    numOpaque = 0;
    dirty = false;
    passEnd = 0;
}

void GameElementContainer::Cleanup() {
    // Never reorder under a running pass; the next pass sorts.
    if (!dirty || passRunning) {
        return;
    }
    // std::sort is not stable, so equal-priority elements may change places; RenderTransparent
    // re-sorts the transparent ones by distance right after this.
    std::sort(gameElements.begin(), gameElements.end(), GreaterGameElement);
    const auto firstTransparent =
        std::find_if(gameElements.begin(), gameElements.end(),
                     [](const GameElement* e) { return e->GetStatus(GameElement::STATUS_TRANSPARENT); });
    // This is the index of the first transparent element, or the list size when none is
    // transparent.
    numOpaque = static_cast<unsigned int>(firstTransparent - gameElements.begin());
    dirty = false;
}

void GameElementContainer::SortTransparentItems(const Vector3& cameraPos) {
    if (gameElements.size() <= 1 || passRunning) {
        return;
    }
    sortRefPos = cameraPos;
    std::size_t runBegin = numOpaque;
    while (runBegin < gameElements.size()) {
        // Runs are contiguous because Cleanup ordered the transparent block by priority; for
        // example, priorities 10,10,15,20,20,20 give runs of 2, 1 and 3, and the single element is
        // left alone.
        const int priority = gameElements[runBegin]->GetPriority();
        std::size_t runEnd = runBegin + 1;
        while (runEnd < gameElements.size() && gameElements[runEnd]->GetPriority() == priority) {
            ++runEnd;
        }
        if (runEnd - runBegin >= 2) {
            SortRun(runBegin, runEnd);
        }
        runBegin = runEnd;
    }
}

// Each distance is computed once per element rather than once per comparison.
void GameElementContainer::SortRun(std::size_t begin, std::size_t end) {
    // The buffer is reused across runs and frames, so it grows only when a larger run appears.
    sortKeys.clear();
    for (std::size_t i = begin; i < end; ++i) {
        sortKeys.push_back({SortDistance(*gameElements[i]), gameElements[i]});
    }
    std::sort(sortKeys.begin(), sortKeys.end(), [](const DistanceKey& a, const DistanceKey& b) {
        // Farthest first; a NaN distance becomes negative infinity and so is drawn last.
        return a.squaredDistance > b.squaredDistance;
    });
    for (std::size_t i = begin; i < end; ++i) {
        gameElements[i] = sortKeys[i - begin].element;
    }
}

bool GameElementContainer::GreaterGameElement(GameElement* a, GameElement* b) {
    const bool aTransparent = a->GetStatus(GameElement::STATUS_TRANSPARENT);
    const bool bTransparent = b->GetStatus(GameElement::STATUS_TRANSPARENT);
    if (aTransparent != bTransparent) {
        return bTransparent;
    }
    return a->GetPriority() < b->GetPriority();
}

bool GameElementContainer::DistanceSort(GameElement* a, GameElement* b) {
    return SortDistance(*a) > SortDistance(*b);
}

float GameElementContainer::SortDistance(const GameElement& element) {
    // The bounding-sphere centre is added to the position without rotation.
    const Vector3 reference = element.GetPosition() + element.GetBoundingSphere().position;
    const float squared = (reference - sortRefPos).SquaredLength();
    // A comparison with a NaN would break the sort's ordering and let it run off the list.
    return std::isnan(squared) ? -std::numeric_limits<float>::infinity() : squared;
}
