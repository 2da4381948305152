#pragma once

class GameElementPointer;
class Serializer;

// A game-element pointer serializes itself, and every serializer hands Update(key, pointer) to
// it. The pointer lies above the serializers, so its code installs that call here; it is linked
// in wherever a pointer exists (its file holds the pointer's virtual table).
class PointerSerialization {
public:
    using Call = void (*)(GameElementPointer& pointer, Serializer* serializer, const char* key);

    static void Install(Call call);
    // The pointer's own serialization with this serializer and key.
    static void Serialize(GameElementPointer& pointer, Serializer* serializer, const char* key);
};
