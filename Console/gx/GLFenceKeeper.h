#pragma once
#include <cstddef>
#include <vector>

// Makes the GL fences a thread waits for, each with a twin that is never waited for.
//
// The software renderer's workers signal a fence by counting it up under its lock and then
// waking its waiters, while a wait that finds the count already full answers at once without
// the lock, and lets go of the sync's reference to the fence there and then. A fence seen
// passed may so be freed while the last worker to count it still wakes its waiters, writing
// into freed memory; the renderer's own recycling of its scenes looks and lets go the same way.
// The twin holds one more reference until a fence made later has passed: the workers take the
// scenes in order, each only once all of them have left the one before, so by then none is
// still inside the earlier fence. The newest twin of a passed fence stays held, as a fence
// made later with no new work between shares its predecessor's.
//
// The renderer also ends pieces of work by itself, inside other calls: a frame-buffer change,
// a blit, a read-back or an upload into storage that queued work still uses. Those pieces'
// fences are held only by the renderer, which lets them go the same unguarded way. Keep ends
// the work issued so far on the caller's terms instead and holds its fence like a twin; called
// right before such a call, the call finds nothing left to end but what it starts itself, and
// right after, the piece it ended is held.
//
// One per sequence of fences on the thread that owns the context; the context must be current.
class GLFenceKeeper {
public:
    GLFenceKeeper() = default;
    GLFenceKeeper(const GLFenceKeeper&) = delete;
    GLFenceKeeper& operator=(const GLFenceKeeper&) = delete;

    // A fence after the GL work issued so far, to wait for; the caller flushes it.
    void* Make();
    // The fence, made by Make, was seen passed: deletes it, and the twins no longer needed.
    void Passed(void* fence);
    // Deletes a fence made by Make without its having been seen passed; its twin stays.
    void Drop(void* fence);
    // Ends the GL work issued so far and holds its fence until a fence made later by Make has
    // passed.
    void Keep();
    // Deletes every fence and twin left: only once the GL work has finished, as the context goes.
    // Stops serving the thread.
    void Clear();

    // This keeper takes the calling thread's KeepScene calls from now on, until Clear.
    void ServeThisThread();
    // Keep on the keeper serving the calling thread; nothing where none does (no fence ever
    // passes there to let the kept ones go).
    static void KeepScene();

private:
    struct Twin {
        void* fence;
        void* kept;
    };

    // Deletes a fence made by Make; answers its index in twins, twins.size() when it is not
    // there (null, or made elsewhere).
    size_t DeleteFence(void* fence);
    // Reserves kTwinsRoom entries once, so that fences in flight add none.
    void MakeRoom();
    // Erases the leading entries whose fence and twin are both gone.
    void EraseSpent();

    // Fences made and not yet let go of, oldest first, each with its twin (null once deleted);
    // what Keep holds is a twin without a fence.
    std::vector<Twin> twins;
    // The twin of the newest fence seen passed.
    void* held = nullptr;
    // Room made at the first fence, on the context's thread: fences in flight at once, a render
    // thread's few frames with their frame-buffer copies, or a stream ring's parts.
    static constexpr size_t kTwinsRoom = 128;
};
