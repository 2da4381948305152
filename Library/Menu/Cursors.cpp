#include "Library/Menu/Cursors.h"

void Cursors::Init() {
    created = true;
    for (int i = 0; i < CURSOR_COUNT; ++i) {
        visible[i] = i == 0;
    }
    activeCursor = 0;
}

void Cursors::Exit() {
    created = false;
    for (bool& shown : visible) {
        shown = false;
    }
    activeCursor = -1;
}

void Cursors::Update(float /*dt*/) {}

void Cursors::Render() {}

bool Cursors::IsVisible(int index) const {
    return created && IsIndex(index) && visible[index];
}
