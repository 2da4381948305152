#include "Library/Base/Object.h"

#include <cstring>
#include <strings.h>

Object::Object(const Object& other) { SetName(other.objectName); }

Object& Object::operator=(const Object& other) {
    if (this != &other) {
        SetName(other.objectName);
    }
    return *this;
}

Object::~Object() { delete[] objectName; }

void Object::Serialize(Serializer*, const char*) {}

bool Object::IsUsingSaveData() const { return false; }

namespace {

// Names are kept in rooms of whole steps, so that the room a name had is known from the name
// it holds now: at least that name's own rounded up.
constexpr std::size_t NAME_ROOM_STEP = 32;

std::size_t NameRoom(std::size_t bytes) {
    return (bytes + NAME_ROOM_STEP - 1) / NAME_ROOM_STEP * NAME_ROOM_STEP;
}

}  // namespace

// A name that fits the room of the one held is written over it: a voice takes its sound's name
// each time it plays, and a new room each time cost a steady race frame an allocation. Moved,
// not copied, since name may point into the held one. Otherwise the copy is taken before the
// old name goes, for the same reason.
void Object::SetName(const char* name) {
    if (name == objectName) {
        return;
    }
    const std::size_t bytes = name ? std::strlen(name) + 1 : 0;
    if (name && objectName && NameRoom(bytes) <= NameRoom(std::strlen(objectName) + 1)) {
        std::memmove(objectName, name, bytes);
        return;
    }
    char* copy = nullptr;
    if (name) {
        copy = new char[NameRoom(bytes)];
        std::memcpy(copy, name, bytes);
    }
    delete[] objectName;
    objectName = copy;
}

bool Object::HasName(const char* name) const {
    return objectName && name && strcasecmp(objectName, name) == 0;
}

const char* Object::GetNameOnly() const {
    if (!objectName) {
        return "";
    }
    const char* bar = std::strrchr(objectName, '|');
    return bar ? bar + 1 : objectName;
}
