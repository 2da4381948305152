#include "Library/Serialization/CastAccess.h"

namespace {

// Set once, during static initialisation of the casts' code, before anything loads.
constinit const CastAccess* installedAccess = nullptr;

}  // namespace

void CastAccess::Install(const CastAccess* access) {
    installedAccess = access;
}

const CastAccess* CastAccess::Installed() {
    return installedAccess;
}
