#pragma once
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Serializer.h"

#include <map>
#include <string>
#include <vector>

// A serializer over a table of float and vector values, for the tests of objects that read
// and write settings: it logs every section, hint and key in order ("[Type", "]", "?hint",
// the key), answers a read from its table (keys not in it leave the field alone) and stores
// what is written.
class KeySerializer : public Serializer {
public:
    explicit KeySerializer(bool writing) : writing(writing) {}

    std::vector<std::string> log;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Vector3> vectors;

    bool IsWriting() override { return writing; }
    void Update(const char* key, Object* object) override {
        log.push_back(key);
        object->Serialize(this, key);
    }
    void Update(const char* key, GameElementPointer&) override { log.push_back(key); }
    void Update(const char* key, int* value) override { Exchange(ints, key, value); }
    void Update(const char* key, float* value) override { Exchange(floats, key, value); }
    void Update(const char* key, bool*) override { log.push_back(key); }
    void Update(const char* key, String&) override { log.push_back(key); }
    void Update(const char* key, Vector3* value) override { Exchange(vectors, key, value); }
    void Update(const char* key, FRect*) override { log.push_back(key); }
    void Update(const char* key, Vector2*) override { log.push_back(key); }
    void Update(const char* key, Vector4*) override { log.push_back(key); }
    void Update(const char* key, Color*) override { log.push_back(key); }
    void Update(const char* key, Quaternion*) override { log.push_back(key); }
    void Update(const char* key, Matrix3*) override { log.push_back(key); }
    void Update(const char* key, Matrix4*) override { log.push_back(key); }
    using Serializer::Update;
    void Section(const char* type, const char*) override { log.push_back(std::string("[") + type); }
    void SectionEnd() override { log.push_back("]"); }
    void Hint(const char* key, const char*) override { log.push_back(std::string("?") + key); }

private:
    template <typename T>
    void Exchange(std::map<std::string, T>& table, const char* key, T* value) {
        log.push_back(key);
        if (writing) {
            table[key] = *value;
        } else if (const auto found = table.find(key); found != table.end()) {
            *value = found->second;
        }
    }

    bool writing;
};
