#pragma once
#include "Console/bink/Bink.h"

#include <functional>

// Opening a video with retries: a failed open is tried again only when the disc probe that
// follows saw a disc error (and waited it out), and at most maxRetries times. A file that is
// on the disc but does not decode fails the same way every time, so it is not tried again.
class BinkOpenRetry {
public:
    // One open of the codec; null when it fails.
    using Open = std::function<HBINK()>;
    // Reads the file through the file system; false when it cannot be opened at all, else
    // sets whether a disc error was seen while it read.
    using Probe = std::function<bool(bool& sawDiscError)>;

    static HBINK Run(const Open& open, const Probe& probe, int maxRetries);
};
