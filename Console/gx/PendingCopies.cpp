/*
 * Keeps a process-wide, mutex-guarded list of address ranges that GPU texture copies wrote. Add
 * lists a range unless a listed one already holds it. Take reports any overlap and drops the
 * ranges the query wholly covers.
 */
#include "Console/gx/PendingCopies.h"

#include "Console/os/HostAllocScope.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct CopiedRange {
    std::uintptr_t begin;
    std::uintptr_t end;
};

struct PendingList {
    std::mutex lock;
    std::vector<CopiedRange> ranges;
};

PendingList& Pending() {
    static PendingList list;
    return list;
}

CopiedRange RangeOf(const void* address, u32 bytes) {
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address);
    // An end past the address space is clamped to UINTPTR_MAX instead of wrapping below begin.
    return {begin, bytes > UINTPTR_MAX - begin ? UINTPTR_MAX : begin + bytes};
}

}  // namespace

void PendingCopies::Add(const void* address, u32 bytes) {
    if (address == nullptr || bytes == 0) {
        return;
    }
    const CopiedRange range = RangeOf(address, bytes);
    PendingList& pending = Pending();
    const std::lock_guard<std::mutex> guard(pending.lock);
    for (const CopiedRange& listed : pending.ranges) {
        // A range inside a listed one adds nothing; partial overlaps are listed separately.
        if (listed.begin <= range.begin && range.end <= listed.end) {
            return;
        }
    }
    HostAllocScope host;
    if (pending.ranges.size() >= MAX_RANGES) {
        // The two oldest merge into their span at index 1 before index 0 is erased, so the list
        // stays at MAX_RANGES.
        pending.ranges[1] = {std::min(pending.ranges[0].begin, pending.ranges[1].begin),
                             std::max(pending.ranges[0].end, pending.ranges[1].end)};
        pending.ranges.erase(pending.ranges.begin());
    }
    pending.ranges.push_back(range);
}

bool PendingCopies::Take(const void* address, u32 bytes) {
    if (address == nullptr || bytes == 0) {
        return false;
    }
    const CopiedRange range = RangeOf(address, bytes);
    PendingList& pending = Pending();
    const std::lock_guard<std::mutex> guard(pending.lock);
    bool overlaps = false;
    for (const CopiedRange& listed : pending.ranges) {
        // Overlap is tested against every range before any is erased; ranges only partly covered
        // stay listed.
        overlaps = overlaps || (listed.begin < range.end && range.begin < listed.end);
    }
    std::erase_if(pending.ranges, [&range](const CopiedRange& listed) {
        return range.begin <= listed.begin && listed.end <= range.end;
    });
    return overlaps;
}
