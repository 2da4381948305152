#include "Library/GameElements/GameElementPointer.h"

#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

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
