#pragma once
#include "Library/File/StdFile.h"

// Counts the forced disc probes while it lives: only a forced probe asks whether the loading
// screen is up. The hooks in place before come back with its end.
class ForcedDiscProbes {
public:
    ForcedDiscProbes() : previous(StdFile::GetWaitHooks()) {
        DiscWaitHooks counting = previous;
        counting.isLoadingScreenActive = Note;
        count = 0;
        StdFile::SetWaitHooks(counting);
    }
    ~ForcedDiscProbes() { StdFile::SetWaitHooks(previous); }
    ForcedDiscProbes(const ForcedDiscProbes&) = delete;
    ForcedDiscProbes& operator=(const ForcedDiscProbes&) = delete;

    int Count() const { return count; }
    void Reset() { count = 0; }

private:
    static bool Note() {
        ++count;
        return false;
    }

    DiscWaitHooks previous;
    static inline int count = 0;
};
