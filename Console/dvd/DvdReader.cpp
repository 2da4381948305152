/*
 * Serves the console's asynchronous disc reads from host files. OpenFile maps each handle to a
 * descriptor with a user count. Submit checks a read, queues it as a Request and counts it as a
 * user. One detached reader thread, started by the first Submit or by Start, takes the queued
 * request with the smallest priority value and then the oldest order, and copies it in blocks with
 * the lock released. It then publishes END or FATAL_ERROR and runs the callback outside the lock.
 * One mutex guards all state: wake signals the reader, untouched signals cancellers, and changed
 * signals state waiters. Cancel and CloseFile withdraw a read and wait until the reader lets go of
 * its block. SimulateStatus and SimulateStallAfter hold the reader back to imitate drive faults.
 */
#include "Console/dvd/DvdReader.h"

#include "Console/os/AlternateSignalStack.h"
#include "Console/os/OSFatal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace dvd {
namespace {

// Reads go in blocks of this size, so their progress shows while they run.
constexpr u32 kTransferBlock = 32 * 1024;

// These four states are the faults SimulateStatus accepts; DVD_STATE_END is the one other value it
// takes, and it clears the fault.
bool IsDriveError(s32 status) {
    return status == DVD_STATE_FATAL_ERROR || status == DVD_STATE_NO_DISK ||
           status == DVD_STATE_WRONG_DISK || status == DVD_STATE_RETRY;
}

// Reads at an absolute position and retries only when a signal interrupts the read. The result can
// be short, can be 0 at end of file, or can be -1 with errno left for the caller.
ssize_t ReadAt(int descriptor, u8* buffer, u32 size, u32 position) {
    while (true) {
        const ssize_t got = pread(descriptor, buffer, size, static_cast<off_t>(position));
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

void ReportRefusedRead(const char* reason) {
    OSReport("DVDReadAsyncPrio: refused: %s\n", reason);
}

}  // namespace

// The one drive of the process, built on the first call.
Drive& Drive::Get() {
    static Immortal<Drive> drive;
    return drive.Get();
}

// --- Open files ---

u32 Drive::OpenFile(const HostString& hostPath, u32& length) {
    // The path is canonical: a link in its last name now means it changed under us.
    const int descriptor = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // A failed open, including one refused by O_NOFOLLOW, gives handle 0, which callers take as a
    // refusal.
    if (descriptor < 0) {
        return 0;
    }
    struct stat info {};
    // Only regular files whose size fits in an s32 are served, so lengths and offsets stay valid
    // as s32; the descriptor is closed on refusal.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT32_MAX) {
        close(descriptor);
        return 0;
    }
    std::lock_guard<std::mutex> guard(lock);
    // Handle 0 means refused, so it is skipped after nextHandle wraps. A handle still in the list
    // is also skipped: after a wrap to 0, if handle 1 is still open the new handle is 2.
    while (nextHandle == 0 || FindFile(nextHandle) != nullptr) {
        ++nextHandle;
    }
    const u32 handle = nextHandle++;
    length = static_cast<u32>(info.st_size);
    // users starts at 1 for the open itself.
    files.emplace_back(handle, HostFile{descriptor, length, 1, true});
    return handle;
}

bool Drive::CloseFile(DVDFileInfo* file) {
    Lock guard(lock);
    // Withdraw runs first, so this record has no read queued or running when its handle is
    // dropped. It may wait for the reader to let go.
    Withdraw(&file->cb, guard);
    HostFile* host = FindFile(file->handle);
    if (host == nullptr || !host->open) {
        return false;
    }
    host->open = false;
    // Drops the open's own share; the descriptor lives on while other reads of the handle are
    // unfinished.
    Release(file->handle);
    file->handle = 0;
    file->entrynum = -1;
    return true;
}

bool Drive::IsOpen(u32 handle) {
    std::lock_guard<std::mutex> guard(lock);
    const HostFile* host = FindFile(handle);
    return host != nullptr && host->open;
}

Drive::HostFile* Drive::FindFile(u32 handle) {
    for (auto& [id, host] : files) {
        if (id == handle) {
            return &host;
        }
    }
    return nullptr;
}

// The descriptor closes when the last user lets go: reads of a closed file's copies still end.
void Drive::Release(u32 handle) {
    const auto entry = std::find_if(files.begin(), files.end(),
                                    [handle](const auto& file) { return file.first == handle; });
    // An unknown handle is ignored; the file is closed and erased only when its count reaches
    // zero.
    if (entry == files.end() || --entry->second.users > 0) {
        return;
    }
    close(entry->second.descriptor);
    files.erase(entry);
}

// --- Requests ---

bool Drive::Submit(DVDFileInfo* file, void* buffer, s32 length, s32 offset, DVDCallback callback,
                   s32 priority) {
    Lock guard(lock);
    if (!Accepts(file, buffer, length, offset, priority)) {
        return false;
    }
    // Accepts has already found the handle open, so this lookup is not null.
    HostFile& host = *FindFile(file->handle);
    // The read holds the descriptor until Finish or Withdraw releases it, even if the file is
    // closed first.
    ++host.users;
    Request request;
    request.file = file;
    request.handle = file->handle;
    request.buffer = static_cast<u8*>(buffer);
    request.offset = static_cast<u32>(offset);
    // Clipped to what the file holds. For a 100-byte file, offset 64 and length 64 give 36 bytes;
    // an offset at or past the end gives 0, and the read ends with 0 bytes.
    request.length = request.offset >= host.length
                         ? 0
                         : std::min(static_cast<u32>(length), host.length - request.offset);
    request.callback = callback;
    request.priority = priority;
    // Ties of priority go first-come.
    request.order = nextOrder++;

    DVDCommandBlock& block = file->cb;
    block.addr = buffer;
    // The block keeps the length asked for, not the clipped one.
    block.length = static_cast<u32>(length);
    block.offset = request.offset;
    block.transferredSize = 0;
    // While a fault is simulated, the block shows the fault rather than WAITING.
    Publish(request, DVD_STATE_WAITING);
    queue.push_back(request);
    StartLocked();
    wake.notify_one();
    return true;
}

// Checks run in order and the first failure is reported. Only one read may be pending per command
// block.
bool Drive::Accepts(const DVDFileInfo* file, const void* buffer, s32 length, s32 offset,
                    s32 priority) {
    const char* reason = nullptr;
    const HostFile* host = file != nullptr ? FindFile(file->handle) : nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(buffer);
    if (file == nullptr || buffer == nullptr) {
        reason = "no file record or no buffer";
    } else if (host == nullptr || !host->open) {
        reason = "the file record is not open";
    } else if (IsPending(&file->cb)) {
        reason = "a read is already pending on the file record";
    } else if (length < 0 || offset < 0) {
        reason = "negative length or offset";
    } else if (address % DVD_BUFFER_ALIGNMENT != 0 || length % DVD_BUFFER_ALIGNMENT != 0 ||
               offset % DVD_OFFSET_ALIGNMENT != 0) {
        reason = "buffer and length must be multiples of 32, the offset of 4";
    } else if (priority < DVD_PRIO_HIGHEST || priority > DVD_PRIO_LOWEST) {
        reason = "priority out of range";
    }
    if (reason != nullptr) {
        ReportRefusedRead(reason);
    }
    return reason == nullptr;
}

// A block is pending while its read is current or queued.
bool Drive::IsPending(const DVDCommandBlock* block) const {
    if (current && &current->file->cb == block) {
        return true;
    }
    return std::any_of(queue.begin(), queue.end(),
                       [block](const Request& request) { return &request.file->cb == block; });
}

void Drive::Publish(const Request& request, s32 normalState) {
    // Every publish shows a simulated fault in place of the real state.
    request.file->cb.state = simulatedStatus != DVD_STATE_END ? simulatedStatus : normalState;
    changed.notify_all();
}

s32 Drive::WaitForChange(const DVDCommandBlock* block, s32 seen, u32 timeoutMs) {
    Lock guard(lock);
    // The predicate absorbs spurious wakes; the state is returned whether or not it changed in
    // time.
    changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [block, seen] { return block->state != seen; });
    return block->state;
}

void Drive::Cancel(DVDCommandBlock* block) {
    Lock guard(lock);
    Withdraw(block, guard);
}

void Drive::Withdraw(DVDCommandBlock* block, Lock& guard) {
    // A callback cancelling its own block runs on the reader, which must not wait for itself.
    if (!OnReaderThread()) {
        withdrawing.push_back(block);
        untouched.wait(guard, [this, block] { return touching != block; });
        withdrawing.erase(std::find(withdrawing.begin(), withdrawing.end(), block));
    }
    u32 handle = 0;
    if (current && &current->file->cb == block) {
        handle = current->handle;
        current.reset();
    } else {
        const auto queued = std::find_if(queue.begin(), queue.end(), [block](const Request& r) {
            return &r.file->cb == block;
        });
        // A read that already finished keeps its END or error state, and nothing is released.
        if (queued == queue.end()) {
            return;
        }
        handle = queued->handle;
        queue.erase(queued);
    }
    block->state = DVD_STATE_CANCELED;
    changed.notify_all();
    Release(handle);
    // The current read may be gone, so the reader is woken to pick up the next one.
    wake.notify_one();
}

// --- The simulated drive ---

s32 Drive::DriveStatus() {
    std::lock_guard<std::mutex> guard(lock);
    return simulatedStatus;
}

bool Drive::SimulateStatus(s32 status) {
    // Republishing every pending read lets waiters see the fault, and see BUSY or WAITING again
    // once it is cleared; HasWork reads simulatedStatus, hence the wake.
    if (status != DVD_STATE_END && !IsDriveError(status)) {
        return false;
    }
    std::lock_guard<std::mutex> guard(lock);
    simulatedStatus = status;
    if (current) {
        Publish(*current, DVD_STATE_BUSY);
    }
    for (const Request& request : queue) {
        Publish(request, DVD_STATE_WAITING);
    }
    wake.notify_one();
    return true;
}

void Drive::SimulateStallAfter(s32 bytes) {
    std::lock_guard<std::mutex> guard(lock);
    // Any negative value means no stall. With 40000 the reader copies 32768 bytes, then 7232, then
    // stops transferring; reads already fully copied still finish.
    stallBudget = bytes < 0 ? -1 : bytes;
    wake.notify_one();
}

// --- The reader thread ---

void Drive::Start() {
    std::lock_guard<std::mutex> guard(lock);
    StartLocked();
}

// A plain host thread, made without the allocation operators, that lives as long as the
// process; it never enters the game's code except through read callbacks.
void Drive::StartLocked() {
    // started is set only under the lock, so at most one reader is ever created.
    if (started) {
        return;
    }
    if (pthread_create(&reader, nullptr, RunReader, this) != 0) {
        // Without its reader the disc would hang every load; better to stop at once.
        OSReport("DVD: cannot start the reader thread\n");
        std::abort();
    }
    pthread_setname_np(reader, "dvd-reader");
    pthread_detach(reader);
    started = true;
}

bool Drive::OnReaderThread() const {
    return started && pthread_equal(pthread_self(), reader) != 0;
}

void* Drive::RunReader(void* drive) {
    // A stack overflow here is reported as on the game's other threads.
    const AlternateSignalStack signalStack;
    static_cast<Drive*>(drive)->Run();
    return nullptr;
}

// Each wake does one step: pick up a read, finish one, or copy one block. The lock is held except
// during the host read and the callback, and the loop never returns.
void Drive::Run() {
    Lock guard(lock);
    while (true) {
        wake.wait(guard, [this] { return HasWork(); });
        if (!current) {
            PickUp();
        } else if (current->failed || current->done == current->length) {
            Finish(guard);
        } else {
            Transfer(guard);
        }
    }
}

bool Drive::HasWork() const {
    // A simulated fault stops all work, finishing included.
    if (simulatedStatus != DVD_STATE_END) {
        return false;
    }
    if (!current) {
        return std::any_of(queue.begin(), queue.end(),
                           [this](const Request& request) { return Eligible(request); });
    }
    const bool ended = current->failed || current->done == current->length;
    // A stall blocks only copying, and a withdrawn read is left for its canceller.
    return Eligible(*current) && (ended || stallBudget != 0);
}

bool Drive::Eligible(const Request& request) const {
    return std::find(withdrawing.begin(), withdrawing.end(), &request.file->cb) ==
           withdrawing.end();
}

void Drive::PickUp() {
    // HasWork found an eligible queued read, so best is valid when taken. Accepts bounds priority
    // to [HIGHEST, LOWEST], so the smallest value wins, then the smallest order.
    auto best = queue.end();
    for (auto candidate = queue.begin(); candidate != queue.end(); ++candidate) {
        if (Eligible(*candidate) &&
            (best == queue.end() || std::tie(candidate->priority, candidate->order) <
                                        std::tie(best->priority, best->order))) {
            best = candidate;
        }
    }
    current = *best;
    queue.erase(best);
    Publish(*current, DVD_STATE_BUSY);
}

void Drive::Transfer(Lock& guard) {
    Request& request = *current;
    // One block per step, so transferredSize, cancels and stalls are seen between blocks. HasWork
    // rules out a zero budget here, so the size is above zero.
    u32 size = std::min(request.length - request.done, kTransferBlock);
    if (stallBudget >= 0) {
        size = static_cast<u32>(std::min<s64>(size, stallBudget));
    }
    // The read's user share keeps the file in the list.
    const int descriptor = FindFile(request.handle)->descriptor;
    u8* destination = request.buffer + request.done;
    const u32 position = request.offset + request.done;

    // Cancellers wait while the block is touched, so the request outlives the unlocked read.
    touching = &request.file->cb;
    guard.unlock();
    const ssize_t got = ReadAt(descriptor, destination, size, position);
    // errno is saved before relocking, which could change it.
    const int readError = errno;
    guard.lock();
    touching = nullptr;
    untouched.notify_all();

    if (got < 0) {
        OSReport("DVD: host read failed (errno %d)\n", readError);
        request.failed = true;
        return;
    }
    // With length cut to done, Run finishes the read next step with the short count.
    if (got == 0) {
        request.length = request.done;  // the file got shorter since it was opened
    }
    request.done += static_cast<u32>(got);
    if (stallBudget >= 0) {
        stallBudget -= got;
    }
    request.file->cb.transferredSize = request.done;
}

void Drive::Finish(Lock& guard) {
    // A copy, because current is reset before the callback. The state is final and the file
    // released before the callback runs, so the callback may submit again on the same record.
    // touching makes cancellers on other threads wait until the callback returns.
    const Request request = *current;
    current.reset();
    DVDCommandBlock& block = request.file->cb;
    block.transferredSize = request.done;
    block.state = request.failed ? DVD_STATE_FATAL_ERROR : DVD_STATE_END;
    changed.notify_all();
    Release(request.handle);
    if (request.callback == nullptr) {
        return;
    }
    touching = &block;
    guard.unlock();
    request.callback(request.failed ? DVD_RESULT_FATAL_ERROR : static_cast<s32>(request.done),
                     request.file);
    guard.lock();
    touching = nullptr;
    untouched.notify_all();
}

}  // namespace dvd
