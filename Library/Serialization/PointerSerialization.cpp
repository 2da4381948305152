#include "Library/Serialization/PointerSerialization.h"

namespace {

// Set during static initialisation of the pointer's code, before anything serializes.
constinit PointerSerialization::Call installedCall = nullptr;

}  // namespace

void PointerSerialization::Install(Call call) {
    installedCall = call;
}

void PointerSerialization::Serialize(GameElementPointer& pointer, Serializer* serializer,
                                     const char* key) {
    if (installedCall != nullptr) {
        installedCall(pointer, serializer, key);
    }
}
