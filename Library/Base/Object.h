#pragma once

class Serializer;

// Anything with a name that can put its fields through a Serializer; settings files, casts and
// factories work on Objects. A name may be a path of components separated by "|" (an object
// named Parent|Child belongs below Parent); the last component is the object's short name.
class Object {
public:
    Object() = default;
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    // Each subclass opens its section, serialises its base and then its fields.
    virtual void Serialize(Serializer* serializer, const char* section);
    virtual bool IsUsingSaveData() const;

    // Keeps a copy of name, from the heap of the calling thread's hint; null leaves the object
    // nameless. A name taken from this object's own (its short name, say) is safe to pass.
    void SetName(const char* name);
    // Null for a nameless object.
    const char* GetName() const { return objectName; }
    // Case-insensitive equality of the whole name; false for a nameless object or null.
    bool HasName(const char* name) const;
    // The text after the last "|", the whole name without one, "" for a nameless object.
    const char* GetNameOnly() const;

private:
    char* objectName = nullptr;
};
