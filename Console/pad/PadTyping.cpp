/*
 * Passes typed characters from the live source to the game through one shared object whose mutex
 * guards every field. Ask and TakeAsked carry a flag that reading clears; Type appends to a fixed
 * queue, and Take removes from its front.
 */
#include "Console/pad/PadTyping.h"

PadTyping& PadTyping::Get() {
    static PadTyping typing;
    return typing;
}

void PadTyping::Ask() {
    const std::lock_guard<std::mutex> guard(lock);
    asked = true;
}

bool PadTyping::TakeAsked() {
    const std::lock_guard<std::mutex> guard(lock);
    const bool wasAsked = asked;
    asked = false;
    return wasAsked;
}

void PadTyping::Type(char typed) {
    const std::lock_guard<std::mutex> guard(lock);
    if (pendingCount < MAX_TYPED) {
        pending[pendingCount++] = typed;
    }
}

s32 PadTyping::Take(char* typed, s32 room) {
    const std::lock_guard<std::mutex> guard(lock);
    // Room 10 with 3 queued takes 3; a null buffer or no room takes none.
    const s32 count = typed == nullptr || room <= 0 ? 0 : (room < pendingCount ? room : pendingCount);
    for (s32 i = 0; i < count; ++i) {
        typed[i] = pending[i];
    }
    for (s32 i = count; i < pendingCount; ++i) {
        pending[i - count] = pending[i];
    }
    pendingCount -= count;
    return count;
}

void PadTyping::Reset() {
    const std::lock_guard<std::mutex> guard(lock);
    asked = false;
    pendingCount = 0;
}
