/*
 * Hands out GL fences, each with a twin fence made right after it, and lets go of twins only once
 * a later fence is seen passed. twins is a queue, oldest first: Make and Keep append to it, Passed
 * and Drop null out fields, and EraseSpent pops the leading entries that are fully null. held
 * carries the newest passed twin across calls, and KeepScene reaches the keeper named by
 * ServeThisThread through a thread-local pointer that Clear resets.
 */
#include "Console/gx/GLFenceKeeper.h"

// Makes glcorearb.h declare the GL functions themselves, not only their pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstddef>

namespace {

// The keeper that KeepScene reaches on this thread.
thread_local GLFenceKeeper* serving = nullptr;

void DeleteSync(void*& sync) {
    if (sync != nullptr) {
        glDeleteSync(static_cast<GLsync>(sync));
        sync = nullptr;
    }
}

}  // namespace

// The twin is made right after the fence with no work between: it refers to the same fence
// of the renderer's.
void* GLFenceKeeper::Make() {
    MakeRoom();
    void* fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    void* kept = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    twins.push_back({fence, kept});
    return fence;
}

void GLFenceKeeper::Keep() {
    MakeRoom();
    twins.push_back({nullptr, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)});
}

// On the context's thread, at its first fence rather than at construction.
void GLFenceKeeper::MakeRoom() {
    if (twins.capacity() < kTwinsRoom) {
        twins.reserve(kTwinsRoom);
    }
}

void GLFenceKeeper::ServeThisThread() {
    serving = this;
}

void GLFenceKeeper::KeepScene() {
    if (serving != nullptr) {
        serving->Keep();
    }
}

void GLFenceKeeper::Passed(void* fence) {
    const size_t at = DeleteFence(fence);
    // A fence not found (null, or from elsewhere) has already been deleted by DeleteFence; the
    // queue and held stay as they were.
    if (at == twins.size()) {
        return;
    }
    // Entries are in issue order, so every twin before the passed fence, including those from
    // Keep, covers work that has already finished.
    for (size_t before = 0; before < at; ++before) {
        DeleteSync(twins[before].kept);
    }
    // The previous held twin goes and this fence's twin takes its place, so exactly one twin of
    // the newest passed fence is held.
    DeleteSync(held);
    held = twins[at].kept;
    twins[at].kept = nullptr;
    EraseSpent();
}

void GLFenceKeeper::Drop(void* fence) {
    // The entry keeps its twin, so EraseSpent stops at it until a later Passed deletes the twin.
    DeleteFence(fence);
    EraseSpent();
}

void GLFenceKeeper::Clear() {
    for (Twin& twin : twins) {
        DeleteSync(twin.fence);
        DeleteSync(twin.kept);
    }
    twins.clear();
    DeleteSync(held);
    if (serving == this) {
        serving = nullptr;
    }
}

size_t GLFenceKeeper::DeleteFence(void* fence) {
    if (fence == nullptr) {
        return twins.size();
    }
    size_t at = 0;
    while (at < twins.size() && twins[at].fence != fence) {
        ++at;
    }
    // A fence missing from the list is still deleted.
    DeleteSync(at < twins.size() ? twins[at].fence : fence);
    return at;
}

void GLFenceKeeper::EraseSpent() {
    size_t spent = 0;
    // Only leading entries go, keeping the order. Example: with [(null, null), (null, k), (null,
    // null)] one entry is erased; the third waits behind the second.
    while (spent < twins.size() && twins[spent].fence == nullptr && twins[spent].kept == nullptr) {
        ++spent;
    }
    twins.erase(twins.begin(), twins.begin() + std::ptrdiff_t(spent));
}
