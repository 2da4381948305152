/*
 * Alternates opens and disc probes until an open succeeds or retrying is ruled out.
 */
#include "Game/Bink/BinkOpenRetry.h"

HBINK BinkOpenRetry::Run(const Open& open, const Probe& probe, int maxRetries) {
    for (int attempt = 0;; ++attempt) {
        if (HBINK bink = open()) {
            return bink;
        }
        bool sawDiscError = false;
        // maxRetries 3 allows up to 4 opens; 0 allows exactly one.
        if (attempt >= maxRetries || !probe(sawDiscError) || !sawDiscError) {
            return nullptr;
        }
    }
}
