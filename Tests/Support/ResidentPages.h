#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

// What the system holds of a range of memory: the tests of memory given back read it after the
// give-back, for the range's own pages, whatever else the process holds.
namespace ResidentPages {

inline std::size_t PageSize() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The whole pages inside [begin, begin + bytes).
inline std::size_t Whole(const void* begin, std::size_t bytes) {
    const std::size_t page = PageSize();
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    return last > first ? (last - first) / page : 0;
}

// Of those, the pages resident now; all of them when the system cannot tell.
inline std::size_t Resident(const void* begin, std::size_t bytes) {
    const std::size_t page = PageSize();
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    std::vector<unsigned char> resident(Whole(begin, bytes));
    if (resident.empty() || mincore(reinterpret_cast<void*>(first), resident.size() * page, resident.data()) != 0) {
        return resident.size();
    }
    return static_cast<std::size_t>(
        std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }));
}

}  // namespace ResidentPages
