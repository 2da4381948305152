#pragma once

class GameElement;
class Serializer;

// A reference to a game element that serializes itself: every serializer hands
// Update(key, GameElementPointer&) to Serialize here. In a file the reference is the
// element's name; reading looks the name up among the live elements, so the element must
// exist before the reference is read. Derived references may store themselves otherwise.
class GameElementPointer {
public:
    GameElementPointer() = default;
    explicit GameElementPointer(GameElement* element_) : element(element_) {}
    virtual ~GameElementPointer() = default;

    // Writes the element's name ("" for none or a nameless one) under key; reading finds the
    // live element of that name, or none. A key missing from the file keeps the reference.
    virtual void Serialize(Serializer* serializer, const char* key);

    GameElement* Get() const { return element; }
    void Set(GameElement* element_) { element = element_; }

private:
    GameElement* element = nullptr;
};
