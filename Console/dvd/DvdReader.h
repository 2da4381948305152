#pragma once
#include "Console/dvd/DVD.h"
#include "Console/dvd/DvdHostMemory.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <optional>

// The drive: the host files open through the library, the queue of reads and the reader
// thread that carries them out, and the simulated drive faults.

namespace dvd {

class Drive {
public:
    static Drive& Get();

    // Opens a regular file by its canonical host path. The handle, 0 when refused.
    u32 OpenFile(const HostString& hostPath, u32& length);
    // Cancels the record's pending read and closes its handle; false when not open.
    bool CloseFile(DVDFileInfo* file);

    bool IsOpen(u32 handle);
    void Start();
    bool Submit(DVDFileInfo* file, void* buffer, s32 length, s32 offset, DVDCallback callback,
                s32 priority);
    // Once it returns, the reader no longer touches the block nor the buffer of its read.
    void Cancel(DVDCommandBlock* block);
    // Blocks until the block's state is other than seen or the time is up; the state then.
    s32 WaitForChange(const DVDCommandBlock* block, s32 seen, u32 timeoutMs);

    s32 DriveStatus();
    bool SimulateStatus(s32 status);
    void SimulateStallAfter(s32 bytes);

private:
    struct HostFile {
        int descriptor = -1;
        u32 length = 0;
        u32 users = 0;  // the open itself and every read of it not yet ended
        bool open = false;
    };
    struct Request {
        DVDFileInfo* file = nullptr;
        u32 handle = 0;
        u8* buffer = nullptr;
        u32 length = 0;  // what exists of the requested range
        u32 offset = 0;
        u32 done = 0;
        DVDCallback callback = nullptr;
        s32 priority = 0;
        u64 order = 0;
        bool failed = false;  // the host could not read the file
    };
    using Lock = std::unique_lock<std::mutex>;

    static void* RunReader(void* drive);
    void StartLocked();
    bool OnReaderThread() const;
    void Run();
    bool HasWork() const;
    bool Eligible(const Request& request) const;
    void PickUp();
    void Transfer(Lock& guard);
    void Finish(Lock& guard);

    HostFile* FindFile(u32 handle);
    void Release(u32 handle);
    bool Accepts(const DVDFileInfo* file, const void* buffer, s32 length, s32 offset,
                 s32 priority);
    bool IsPending(const DVDCommandBlock* block) const;
    void Withdraw(DVDCommandBlock* block, Lock& guard);
    void Publish(const Request& request, s32 normalState);

    std::mutex lock;
    std::condition_variable wake;       // the reader's: work or a change of the simulation
    std::condition_variable untouched;  // the cancellers': the reader let go of a block
    std::condition_variable changed;    // the waiters': a block's state changed
    HostVector<Request> queue;
    std::optional<Request> current;
    const DVDCommandBlock* touching = nullptr;  // the block the reader uses outside the lock
    // Blocks whose cancellers wait for the reader to let go: it takes up no more work of theirs.
    HostVector<const DVDCommandBlock*> withdrawing;
    HostVector<std::pair<u32, HostFile>> files;  // by handle
    u32 nextHandle = 1;
    u64 nextOrder = 0;
    s32 simulatedStatus = DVD_STATE_END;
    s64 stallBudget = -1;  // bytes left before stalling; negative: no stall
    bool started = false;
    pthread_t reader{};
};

}  // namespace dvd
