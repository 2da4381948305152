#include "Library/Serialization/PointerSerialization.h"

namespace {

// Set during static initialisation of the pointer's code, before anything serializes.
constinit PointerSerialization::Call installed = nullptr;

}  // namespace

void PointerSerialization::Install(Call call) {
    installed = call;
}

void PointerSerialization::Serialize(GameElementPointer& pointer, Serializer* serializer,
                                     const char* key) {
    if (installed != nullptr) {
        installed(pointer, serializer, key);
    }
}
