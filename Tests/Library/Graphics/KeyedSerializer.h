/*
 * A Serializer for tests that exchanges values through maps by key. In writing mode, each Exchange
 * stores the field under its key. In reading mode, it copies the stored value back when the key is
 * present and leaves the field alone otherwise. Section starts, section ends and most updated keys
 * go into keys in call order, and hints go into hints, so a test can check the order of calls as
 * well as the values.
 */
#pragma once
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

#include <map>
#include <string>
#include <vector>

// A serializer over maps by key: reading answers the values it was given (keys it lacks leave
// the field alone), writing stores them. It logs every key, section and hint it is handed, and
// says it is binary when told to.
class KeyedSerializer : public Serializer {
public:
    explicit KeyedSerializer(bool writing, bool binary = false) : writing(writing), binary(binary) {}

    std::vector<std::string> keys;
    std::vector<std::string> hints;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, float> floats;
    std::map<std::string, Vector3> vectors;
    std::map<std::string, Color> colors;

    bool IsWriting() override { return writing; }
    bool IsBinary() const override { return binary; }
    void Hint(const char* key, const char*) override { hints.push_back(key); }
    // Object and pointer updates neither log nor recurse, so nested objects do not show up in
    // keys.
    void Update(const char*, Object*) override {}
    void Update(const char*, GameElementPointer&) override {}
    void Update(const char* key, int* value) override { Exchange(ints, key, value); }
    void Update(const char* key, bool* value) override { Exchange(bools, key, value); }
    void Update(const char* key, float* value) override { Exchange(floats, key, value); }
    void Update(const char* key, Vector3* value) override { Exchange(vectors, key, value); }
    void Update(const char* key, Color* value) override { Exchange(colors, key, value); }
    // String, vector, rectangle, quaternion and matrix updates are only logged; their values are
    // neither read nor written.
    void Update(const char* key, String&) override { keys.push_back(key); }
    void Update(const char* key, FRect*) override { keys.push_back(key); }
    void Update(const char* key, Vector2*) override { keys.push_back(key); }
    void Update(const char* key, Vector4*) override { keys.push_back(key); }
    void Update(const char* key, Quaternion*) override { keys.push_back(key); }
    void Update(const char* key, Matrix3*) override { keys.push_back(key); }
    void Update(const char* key, Matrix4*) override { keys.push_back(key); }
    // A section start logs "[" plus its type and its end logs "]", so nesting shows in keys.
    void Section(const char* type, const char*) override { keys.push_back(std::string("[") + type); }
    void SectionEnd() override { keys.push_back("]"); }

private:
    template <class T>
    void Exchange(std::map<std::string, T>& values, const char* key, T* value) {
        keys.push_back(key);
        if (writing) {
            values[key] = *value;
        } else if (values.count(key) != 0) {
            *value = values.at(key);
        }
    }

    // Set at construction; IsWriting answers it for the serializer's whole life.
    bool writing;
    bool binary;
};
