/*
 * Owns the four cursors and decides each frame which remotes keep pointing. Init creates and shows
 * them, and Update advances each one. Render first sets every remote's pointing switch, from
 * whether its cursor is shown or the pointing condition holds. It then draws the cursors unless a
 * popup or a covering condition hides them. Covering conditions live in a table of eight slots
 * that Exit leaves in place. The active index selects the one cursor whose active flag is set.
 */
#include "Library/Menu/Cursors.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Menu/Cursor.h"
#include "Library/PopupMessage/PopupMessage.h"

Cursors::~Cursors() {
    Exit();
}

void Cursors::Init() {
    Exit();
    for (int i = 0; i < CURSOR_COUNT; ++i) {
        cursors[i] = new Cursor(i);
        cursors[i]->Init();
        // A fade time of 0 shows cursor 0 and hides the others at once.
        ShowCursor(i, i == 0, 0.0f);
    }
    // Exit has reset activeCursor to -1, so no previous cursor is cleared here.
    SetActiveCursor(0);
}

void Cursors::Exit() {
    // Deleting a null pointer does nothing, so Exit also works before Init.
    for (Cursor*& cursor : cursors) {
        delete cursor;
        cursor = nullptr;
    }
    // A cursor made again later must not be taken for the active one by a stale index.
    activeCursor = -1;
}

void Cursors::Update(float deltaTime) {
    for (Cursor* cursor : cursors) {
        if (cursor != nullptr) {
            cursor->Update(deltaTime);
        }
    }
}

bool Cursors::SkipRender() const {
    if (PopupMessage::popupMessageShown) {
        return true;
    }
    for (Condition condition : covering) {
        if (condition != nullptr && condition()) {
            return true;
        }
    }
    return false;
}

void Cursors::Render() {
    const bool skip = SkipRender();
    // The pointing condition is polled once per Render, not once per remote.
    const bool everyRemote = forceWiiUpdate || (pointingCondition != nullptr && pointingCondition());
    for (int i = 0; i < CURSOR_COUNT; ++i) {
        const bool shown = showCursors && cursors[i] != nullptr && cursors[i]->fadeValue != 0.0f && !skip;
        // The result is stored so that IsPointingEnabled reports what this Render set.
        pointing[i] = shown || everyRemote;
        WiiInput::Instance()->EnableDPD(i, pointing[i]);
    }
    if (skip || !showCursors) {
        return;
    }
    for (const Cursor* cursor : cursors) {
        if (cursor != nullptr) {
            cursor->Render();
        }
    }
}

bool Cursors::AddCoveringCondition(Condition condition) {
    for (Condition& slot : covering) {
        // A condition that is already present answers true without taking a second slot.
        if (slot == condition) {
            return true;
        }
    }
    for (Condition& slot : covering) {
        if (slot == nullptr) {
            slot = condition;
            return true;
        }
    }
    return false;
}

void Cursors::RemoveCoveringCondition(Condition condition) {
    for (Condition& slot : covering) {
        // Every slot holding the condition is cleared, not only the first.
        if (slot == condition) {
            slot = nullptr;
        }
    }
}

Cursor* Cursors::GetCursor(int index) const {
    return IsIndex(index) ? cursors[index] : nullptr;
}

bool Cursors::IsVisible(int index) const {
    const Cursor* const cursor = GetCursor(index);
    return cursor != nullptr && cursor->fadeValue > 0.0f;
}

void Cursors::SetActiveCursor(int index) {
    // GetCursor(-1) gives null, so when no cursor is active nothing is cleared.
    if (Cursor* const previous = GetCursor(activeCursor)) {
        previous->active = false;
    }
    // An index of no remote leaves none active rather than one that reads a remote that is
    // not there.
    activeCursor = IsIndex(index) ? index : -1;
    if (Cursor* const next = GetCursor(activeCursor)) {
        next->active = true;
    }
}

void Cursors::ShowAllCursors(bool show) {
    for (int i = 0; i < CURSOR_COUNT; ++i) {
        ShowCursor(i, show, 0.0f);
    }
}

void Cursors::ShowCursor(int index, bool show, float fadeTime) {
    Cursor* const cursor = GetCursor(index);
    if (cursor == nullptr) {
        return;
    }
    if (show) {
        cursor->FadeCursorIn(fadeTime);
    } else {
        cursor->FadeCursorOut(fadeTime);
    }
}

bool Cursors::IsPointingEnabled(int index) const {
    return IsIndex(index) && pointing[index];
}
