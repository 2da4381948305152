/*
 * The hint is pushed only when the thread's current group matches, and popped on destruction only
 * then.
 */
#include "Library/Util/HeapHintSwitcher.h"

HeapHintSwitcher::HeapHintSwitcher(AllocGroup group, HeapHint hint) : resetHint(GetCurrentAllocGroup() == group) {
    if (resetHint) {
        PushHint(hint, false);
    }
}

HeapHintSwitcher::~HeapHintSwitcher() {
    if (resetHint) {
        PopHint();
    }
}
