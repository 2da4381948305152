#pragma once
#include "Library/Platform/MemoryLayer.h"

#include <optional>

// The memory layer's stacks set for one scope: each setting given is pushed (heap hint,
// alignment, alignment offset, then group) and popped again in reverse order when the scope
// ends; a setting not given leaves its stack alone. Written with the settings named:
//     const AllocScope scope({.hint = HEAPHINT_MEM1_TEMP, .group = ALLOCGROUP_MEMORY_MAPPED_FILES});
class AllocScope {
public:
    struct Settings {
        std::optional<HeapHint> hint = std::nullopt;
        std::optional<HeapAlignment> alignment = std::nullopt;
        std::optional<HeapAlignmentOffset> alignmentOffset = std::nullopt;
        std::optional<AllocGroup> group = std::nullopt;
    };

    explicit AllocScope(const Settings& settings);
    ~AllocScope();
    AllocScope(const AllocScope&) = delete;
    AllocScope& operator=(const AllocScope&) = delete;

private:
    Settings settings;
};
