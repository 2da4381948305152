/*
 * Binds the build texts to macros the build system defines; the build stops when any is missing.
 */
#include "Library/Debug/Version.h"

#if !defined(WG_BUILD_VERSION) || !defined(WG_DATA_VERSION) || !defined(WG_BUILD_DATE_TIME)
#error "The build texts come from the build system"
#endif

const char* const Version::buildVersion = WG_BUILD_VERSION;
// Reuses the build number.
const char* const Version::sourceVersion = WG_BUILD_VERSION;
const char* const Version::dataVersion = WG_DATA_VERSION;
const char* const Version::buildDateTime = WG_BUILD_DATE_TIME;
