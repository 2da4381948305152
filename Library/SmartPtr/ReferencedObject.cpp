/*
 * Removing the last reference deletes the object through its virtual destructor.
 */
#include "Library/SmartPtr/ReferencedObject.h"

ReferencedObject::~ReferencedObject() = default;

void ReferencedObject::RemoveReference() {
    if (--referenceCount == 0) {
        delete this;
    }
}
