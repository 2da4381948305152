#pragma once

// An intrusive reference count. A new object starts with one reference, held by its creator;
// the object deletes itself when the last one is removed, so it must be made with new and
// never deleted directly while references remain. Counts change on the main thread only.
class ReferencedObject {
public:
    ReferencedObject() = default;
    // References belong to one object: a copy starts with its creator's single reference, and
    // assignment leaves the count alone.
    ReferencedObject(const ReferencedObject&) {}
    ReferencedObject& operator=(const ReferencedObject&) { return *this; }
    virtual ~ReferencedObject();

    void AddReference() { ++referenceCount; }
    // Deletes the object when this was the last reference.
    void RemoveReference();
    int GetReferenceCount() const { return referenceCount; }

private:
    int referenceCount = 1;
};
