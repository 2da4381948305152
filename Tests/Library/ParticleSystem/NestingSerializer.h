#pragma once
#include "Library/Base/Object.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"

// The keyed serializer that also hands nested objects their turn, so that a holder's emitter
// reads its keys from the same maps.
class NestingSerializer : public KeyedSerializer {
public:
    using KeyedSerializer::KeyedSerializer;
    using KeyedSerializer::Update;
    void Update(const char* key, Object* object) override {
        keys.push_back(key);
        object->Serialize(this, key);
    }
};
