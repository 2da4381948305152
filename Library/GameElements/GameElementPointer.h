#pragma once

class Serializer;

// A reference to a game element that serializes itself: every serializer hands
// Update(key, GameElementPointer&) to Serialize here. Nothing more is fixed yet; the game
// element base completes it.
class GameElementPointer {
public:
    virtual ~GameElementPointer() = default;
    virtual void Serialize(Serializer* serializer, const char* key) = 0;
};
