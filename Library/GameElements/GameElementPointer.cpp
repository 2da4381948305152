#include "Library/GameElements/GameElementPointer.h"

#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Serialization/PointerSerialization.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

namespace {

void SerializeItself(GameElementPointer& pointer, Serializer* serializer, const char* key) {
    pointer.Serialize(serializer, key);
}

// This file holds the pointer's virtual table, so it is linked wherever a pointer exists.
const bool serializationInstalled = (PointerSerialization::Install(&SerializeItself), true);

}  // namespace

void GameElementPointer::Serialize(Serializer* serializer, const char* key) {
    const char* current = element != nullptr ? element->GetName() : nullptr;
    String name(current != nullptr ? current : "");
    serializer->Update(key, name);
    // An unchanged name (the key was missing, or names this very element) keeps the reference
    // even when another element shares the name.
    if (!serializer->IsReading() || name == String(current)) {
        return;
    }
    element = name.IsEmpty() ? nullptr : GameElementContainer::Instance()->Find(name.c_str());
}
