/*
 * Keeps an Object's name as its own heap copy: copying duplicates it, destruction frees it, and
 * lookups compare it case-insensitively or take the part after the last "|".
 */
#include "Library/Base/Object.h"

#include <cstring>
#include <strings.h>

// objectName starts null here, so SetName deletes nothing it doesn't own.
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

// The copy is taken before the old name goes, since name may point into it.
void Object::SetName(const char* name) {
    // Passing the object's own name changes nothing and copies nothing.
    if (name == objectName) {
        return;
    }
    char* copy = nullptr;
    if (name) {
        const std::size_t bytes = std::strlen(name) + 1;
        copy = new char[bytes];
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
    // "Parent|Child" gives "Child".
    const char* bar = std::strrchr(objectName, '|');
    return bar ? bar + 1 : objectName;
}
