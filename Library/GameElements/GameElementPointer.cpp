#include "Library/GameElements/GameElementPointer.h"

#include "Library/GameElements/GameElement.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Serialization/PointerSerialization.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

#include <mutex>
#include <unordered_set>

namespace {

// Every reference that exists, so that a destroyed element can be let go of by all of them.
// Levels are read on the loading thread while the main thread runs, so the list is locked.
struct LiveReferences {
    std::mutex lock;
    std::unordered_set<GameElementPointer*> references;
};

// Never destroyed: elements that outlive main (in static storage) still let go of their
// references when they go.
LiveReferences& Live() {
    static LiveReferences* const live = new LiveReferences();
    return *live;
}

void Track(GameElementPointer* reference) {
    LiveReferences& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.references.insert(reference);
}

void Untrack(GameElementPointer* reference) {
    LiveReferences& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    live.references.erase(reference);
}

void SerializeItself(GameElementPointer& pointer, Serializer* serializer, const char* key) {
    pointer.Serialize(serializer, key);
}

// This file holds the pointer's virtual table, so it is linked wherever a pointer exists.
const bool serializationInstalled = (PointerSerialization::Install(&SerializeItself), true);

}  // namespace

GameElementPointer::GameElementPointer() {
    Track(this);
}

GameElementPointer::GameElementPointer(GameElement* element_) : element(element_) {
    Track(this);
}

GameElementPointer::GameElementPointer(const GameElementPointer& other) : element(other.element) {
    Track(this);
}

GameElementPointer& GameElementPointer::operator=(const GameElementPointer& other) {
    element = other.element;
    return *this;
}

GameElementPointer::~GameElementPointer() {
    Untrack(this);
}

void GameElementPointer::ForgetElement(const GameElement* gone) {
    LiveReferences& live = Live();
    const std::lock_guard<std::mutex> guard(live.lock);
    for (GameElementPointer* reference : live.references) {
        if (reference->element == gone) {
            reference->element = nullptr;
        }
    }
}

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
