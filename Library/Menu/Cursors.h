#pragma once
#include "Library/Util/Singleton.h"

class Cursor;

// The four pointer cursors, one per remote, drawn over everything after the menus. The active
// cursor's remote drives the menus and is the only one seen. A remote points only while its
// cursor is shown (and nothing covers the cursors), while the system's home menu is open, or
// while a discipline asks for pointing without a cursor.
//
// What covers the cursors besides popup messages (the system message, a pending file-system
// error, the loading screen) and whether the home menu is open are known to the program above
// this layer; it tells the cursors through the conditions it adds.
class Cursors : public Singleton<Cursors> {
public:
    static constexpr int CURSOR_COUNT = 4;
    static constexpr int MAX_CONDITIONS = 8;
    using Condition = bool (*)();

    ~Cursors() override;

    // Creates the four cursors, shows the first, hides the others; the first is active.
    void Init();
    // Deletes the cursors; the conditions stay.
    void Exit();
    void Update(float deltaTime);
    // Switches the remotes' pointing on and off, then draws the cursors unless something
    // covers them.
    void Render();
    // While a popup, or anything a covering condition reports, is on screen.
    bool SkipRender() const;

    // A condition under which no cursor is drawn; false when the table is full.
    bool AddCoveringCondition(Condition condition);
    void RemoveCoveringCondition(Condition condition);
    // The condition under which every remote points (the home menu open); null for none.
    void SetPointingCondition(Condition condition) { pointingCondition = condition; }

    bool IsCreated() const { return cursors[0] != nullptr; }
    // Null for an index out of range or before Init.
    Cursor* GetCursor(int index) const;
    // False for an index out of range or before Init; else whether its opacity is above 0.
    bool IsVisible(int index) const;
    int GetActiveCursor() const { return activeCursor; }
    // -1 leaves no cursor active, so no remote drives the menus.
    void SetActiveCursor(int index);
    void ShowCursors(bool show) { showCursors = show; }
    void ShowAllCursors(bool show);
    void ShowCursor(int index, bool show, float fadeTime);
    // The pointing switch of each remote as the last Render set it.
    bool IsPointingEnabled(int index) const;

    bool showCursors = true;
    bool forceWiiUpdate = false;

private:
    friend class Singleton<Cursors>;
    Cursors() = default;

    static bool IsIndex(int index) { return index >= 0 && index < CURSOR_COUNT; }

    Cursor* cursors[CURSOR_COUNT] = {};
    int activeCursor = -1;
    bool pointing[CURSOR_COUNT] = {};
    Condition covering[MAX_CONDITIONS] = {};
    Condition pointingCondition = nullptr;
};
