/*
 * Keeps one host settings record, set at start, and answers each configuration query from it,
 * mapping out-of-range values to a default.
 */
#include "Console/sc/SC.h"

namespace {
SCHostSettings& Settings() {
    static SCHostSettings settings;
    return settings;
}
}  // namespace

void SCSetHostSettings(const SCHostSettings& settings) {
    Settings() = settings;
}

const SCHostSettings& SCGetHostSettings() {
    return Settings();
}

u8 SCGetLanguage() {
    const u8 language = Settings().language;
    // A language of 0 or 7 answers English.
    return (language >= SC_LANG_ENGLISH && language <= SC_LANG_DUTCH) ? language : SC_LANG_ENGLISH;
}

u8 SCGetAspectRatio() {
    return Settings().aspectRatio == SC_ASPECT_RATIO_16x9 ? SC_ASPECT_RATIO_16x9 : SC_ASPECT_RATIO_4x3;
}

u8 SCGetProgressiveMode() {
    // Any nonzero byte answers 1.
    return Settings().progressiveMode != 0 ? 1 : 0;
}

u32 SCCheckStatus() {
    return SC_STATUS_READY;
}
