/*
 * Applies its settings to the memory layer's stacks for its lifetime and keeps a copy, so the
 * destructor pops exactly the stacks the constructor pushed.
 */
#include "Library/Platform/AllocScope.h"

AllocScope::AllocScope(const Settings& settings) : settings(settings) {
    if (settings.hint) {
        PushHint(*settings.hint, false);
    }
    if (settings.alignment) {
        PushHeapAlignment(*settings.alignment);
    }
    if (settings.alignmentOffset) {
        PushHeapAlignmentOffset(*settings.alignmentOffset);
    }
    if (settings.group) {
        BeginAllocGroup(*settings.group);
    }
}

// Each pop is guarded by the same optional as its push, so an unset setting never pops an entry
// pushed by another scope.
AllocScope::~AllocScope() {
    if (settings.group) {
        EndAllocGroup();
    }
    if (settings.alignmentOffset) {
        PopHeapAlignmentOffset();
    }
    if (settings.alignment) {
        PopHeapAlignment();
    }
    if (settings.hint) {
        PopHint();
    }
}
