#pragma once
#include "Console/gx/GXRecorder.h"

#include <array>
#include <cstddef>
#include <vector>

// The vertex colours among the GX calls recorded so far, in the order they were sent, as
// red, green, blue, alpha bytes; the record is emptied for the next capture.
inline std::vector<std::array<int, 4>> TakeRecordedVertexColours() {
    std::vector<std::array<int, 4>> colours;
    for (std::size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) == GXCall::Color4u8) {
            const auto args = GXRecorder::ArgsAt(i);
            colours.push_back({static_cast<int>(args[0].Int()), static_cast<int>(args[1].Int()),
                               static_cast<int>(args[2].Int()), static_cast<int>(args[3].Int())});
        }
    }
    GXRecorder::Clear();
    return colours;
}
