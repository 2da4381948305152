// The render device's draw-sync fences: the tokens the graphics processor passes, extended
// from the hardware's 16 bits, and the waits for them.
#include "Console/gx/GX.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Threads/Thread.h"

u32 RenderDevice::SetToken() {
    const ScopedLock lock(tokenLock);
    const u32 token = lockToken;
    GXSetDrawSync(u16(token & 0xFFFF));
    ++lockToken;
    return token;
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

void RenderDevice::WaitForToken(u32 token, const char*) {
    while (!TokenReached(token)) {
        Thread::Sleep(0.0f);
    }
}
