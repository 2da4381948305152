#pragma once
#include "Console/gx/GXRecorder.h"

#include <cstddef>
#include <vector>

// Questions about the GX calls recorded so far, shared by the device-layer tests.
namespace RecordedCalls {

// The indices of the records of `call`, in order.
inline std::vector<std::size_t> Of(GXCall call) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) == call) {
            found.push_back(i);
        }
    }
    return found;
}

inline std::size_t Count(GXCall call) {
    return Of(call).size();
}

// The index of the first record of `call` from `from` on, or GXRecorder::Count() when there
// is none.
inline std::size_t First(GXCall call, std::size_t from = 0) {
    for (std::size_t i = from; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) == call) {
            return i;
        }
    }
    return GXRecorder::Count();
}

// The display lists called so far, in order.
inline std::vector<const void*> DisplayLists() {
    std::vector<const void*> lists;
    for (std::size_t i : Of(GXCall::CallDisplayList)) {
        lists.push_back(reinterpret_cast<const void*>(GXRecorder::ArgsAt(i)[0].bits));
    }
    return lists;
}

}  // namespace RecordedCalls
