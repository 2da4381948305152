#pragma once
#include "Library/Util/Singleton.h"

// The four pointer cursors, one per remote. So far each is a visibility flag and the active
// one; their pictures, positions and animation come with the cursors.
class Cursors : public Singleton<Cursors> {
public:
    static constexpr int CURSOR_COUNT = 4;

    // Creates the four cursors, shows the first, hides the others; the first is active.
    void Init();
    // Shuts the cursors down.
    void Exit();
    void Update(float dt);
    // Draws the visible cursors.
    void Render();

    bool IsCreated() const { return created; }
    // False for an index out of range or before Init.
    bool IsVisible(int index) const;
    int GetActiveCursor() const { return activeCursor; }

private:
    friend class Singleton<Cursors>;
    Cursors() = default;

    static bool IsIndex(int index) { return index >= 0 && index < CURSOR_COUNT; }

    bool created = false;
    bool visible[CURSOR_COUNT] = {};
    int activeCursor = -1;
};
