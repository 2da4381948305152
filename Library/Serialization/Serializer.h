#pragma once
#include "Library/Util/String.h"

class Object;
class GameElementPointer;
class Vector2;
class Vector3;
class Vector4;
class FRect;
class Color;
class Quaternion;
class Matrix3;
class Matrix4;

// The one way tunable objects move their fields to and from settings (text, binary or XML).
// An object's Serialize names each field once; the same code then writes a file or reads it.
//
// Every Update is two-way: writing stores the field's current value under key; reading
// overwrites the field only when key is present, so fields a file does not mention keep their
// constructor defaults. Section/SectionEnd bracket a group of keys (an object, a base class,
// a nested part) and must be balanced.
class Serializer {
public:
    virtual ~Serializer() = default;

    virtual bool IsWriting() = 0;
    virtual bool IsReading() { return !IsWriting(); }
    // True only for serializers that refresh live objects in place (an editor); none here.
    virtual bool IsUpdating() const { return false; }

    // A nested object: its own Serialize is called with this serializer and key.
    virtual void Update(const char* key, Object* object) = 0;
    // Handed to the pointer's own Serialize (this serializer, key) by every serializer.
    virtual void Update(const char* key, GameElementPointer& pointer) = 0;
    virtual void Update(const char* key, int* value) = 0;
    virtual void Update(const char* key, float* value) = 0;
    virtual void Update(const char* key, bool* value) = 0;
    virtual void Update(const char* key, String& value) = 0;
    virtual void Update(const char* key, Vector3* value) = 0;
    virtual void Update(const char* key, FRect* value) = 0;
    virtual void Update(const char* key, Vector2* value) = 0;
    virtual void Update(const char* key, Vector4* value) = 0;
    virtual void Update(const char* key, Color* value) = 0;
    virtual void Update(const char* key, Quaternion* value) = 0;
    virtual void Update(const char* key, Matrix3* value) = 0;
    virtual void Update(const char* key, Matrix4* value) = 0;

    // While reading: the type of the section named name when it is the next thing to read,
    // so a caller can learn a nested object's class before creating it; else empty.
    virtual String GetSectionType(const char* name);

    // An action hook for interactive editing; no file serializer acts on it.
    virtual void Update(const char* key, bool (*callback)(Object*, int), Object* object, int arg);

    virtual void Section(const char* type, const char* name) = 0;
    virtual void SectionEnd() = 0;

    // Editor hints (ranges, widgets); ignored by file serializers.
    virtual void Hint(const char* key, const char* value);

    // Reading: takes key's value and answers true when the file holds it; false, value left as it
    // was, when it does not (an entry left out, a file cut short). A list read from a file whose
    // count cannot be trusted stops at its first entry missing rather than filling the rest with
    // made-up values.
    bool UpdateHeld(const char* key, Vector3* value);

    virtual bool IsSerializingToDisk() const { return true; }
    virtual bool IsBinary() const { return false; }

    // Reading: the settings file the values come from, named in the reports of values refused.
    void SetSourceName(const char* name) { sourceName = name ? name : ""; }
    const String& GetSourceName() const { return sourceName; }

protected:
    Serializer() = default;
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // Reading: whether the count values just read for key may replace the field's. A settings
    // file comes from outside, and one value that is not a number or infinite spreads through
    // every sum it enters (a rider placed at NaN, a test against a NaN floor that never holds):
    // such a value is reported with the file and the key and refused, so the field keeps the
    // value it had (its default, unless an earlier file set it).
    bool AcceptFloats(const char* key, const float* values, int count) const;

private:
    String sourceName;
};
