// The render device's draw-sync fences: the tokens the graphics processor passes, extended
// from the hardware's 16 bits, and the waits for them.
#include "Console/gx/GX.h"
#include "Console/gx/GXWaitDrawSync.h"
#include "Library/Graphics/wii/RenderDevice.h"

#include <atomic>

namespace {
// Where the next device's count starts: after every token an ended device set. Textures,
// buffers and batches outlive the device that drew them (a model's textures go when its files
// are unloaded, often after the graphics were shut down and started again) and keep its
// tokens; in the next session those must read as passed. A count starting over from 0 would put
// them ahead of it, and freeing them would wait for a token nobody is going to set.
std::atomic<u32> nextSessionToken{0};
}  // namespace

void RenderDevice::StartTokenCount() {
    // Everything an ended device enqueued comes before this token, so once the hardware holds
    // it their tokens have passed too. Wait for exactly this one: a value left from before must
    // not read as a wrap of the counter.
    {
        const ScopedLock lock(tokenLock);
        lockToken = nextSessionToken.load(std::memory_order_acquire);
    }
    const u32 token = SetToken();
    for (u16 seen = GXReadDrawSync(); seen != u16(token);) {
        seen = GXWaitDrawSync(seen);
    }
    const ScopedLock lock(tokenLock);
    lastReadToken = u16(token);
    overflowCount = token >> 16;
}

void RenderDevice::EndTokenCount() {
    const ScopedLock lock(tokenLock);
    // Devices that never started a FIFO (made only to read the hardware's tokens) count from 0:
    // the largest count wins.
    u32 next = nextSessionToken.load(std::memory_order_acquire);
    while (lockToken > next && !nextSessionToken.compare_exchange_weak(next, lockToken, std::memory_order_acq_rel)) {
    }
}

u32 RenderDevice::SetToken() {
    const ScopedLock lock(tokenLock);
    const u32 token = lockToken;
    GXSetDrawSync(u16(token & 0xFFFF));
    ++lockToken;
    return token;
}

u32 RenderDevice::GetDrawToken() {
    const ScopedLock lock(tokenLock);
    return lockToken;
}

void RenderDevice::SetTokenIfUnset(u32 token) {
    // The lock is held across the set: another thread's set in between would make the token
    // set, and this one set the next for nothing.
    const ScopedLock lock(tokenLock);
    if (token == lockToken) {
        SetToken();
    }
}

u32 RenderDevice::AddToken() {
    return SetToken();
}

u32 RenderDevice::GetToken() {
    // Read and stored as one step: a value read before another thread's later one and stored
    // after it would count a wrap that never happened.
    const ScopedLock lock(tokenLock);
    const u16 value = GXReadDrawSync();
    if (value < lastReadToken) {
        ++overflowCount;
    }
    lastReadToken = value;
    return u32(value) + overflowCount * 65536u;
}

bool RenderDevice::TokenReached(u32 token) {
    const u32 current = GetToken();
    return current >= token || token - current > TOKEN_WINDOW;
}

// Sleeps between reads until the render thread passes a newer token: a poll would cost the
// waiting thread as much CPU time as the wait lasts. The value is read before the check, so a
// token passed in between wakes the wait at once.
void RenderDevice::WaitForToken(u32 token, const char*) {
    SetTokenIfUnset(token);
    for (;;) {
        const u16 seen = GXReadDrawSync();
        if (TokenReached(token)) {
            return;
        }
        GXWaitDrawSync(seen);
    }
}
