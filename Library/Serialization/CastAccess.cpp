#include "Library/Serialization/CastAccess.h"

namespace {

// Set once, during static initialisation of the casts' code, before anything loads.
constinit const CastAccess* installed = nullptr;

}  // namespace

void CastAccess::Install(const CastAccess* access) {
    installed = access;
}

const CastAccess* CastAccess::Installed() {
    return installed;
}
