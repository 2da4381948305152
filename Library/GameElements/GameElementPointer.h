#pragma once

class GameElement;
class Serializer;

// A reference to a game element that serializes itself: every serializer hands
// Update(key, GameElementPointer&) to Serialize here. In a file the reference is the
// element's name; reading looks the name up among the live elements, so the element must
// exist before the reference is read. Derived references may store themselves otherwise.
//
// A reference never outlives its element: when an element is destroyed, every reference to
// it becomes null.
class GameElementPointer {
public:
    GameElementPointer();
    explicit GameElementPointer(GameElement* element_);
    GameElementPointer(const GameElementPointer& other);
    GameElementPointer& operator=(const GameElementPointer& other);
    virtual ~GameElementPointer();

    // Every live reference to the element lets go of it; the element's destructor calls it.
    static void ForgetElement(const GameElement* gone);

    // Writes the element's name ("" for none or a nameless one) under key; reading finds the
    // live element of that name, or none. A key missing from the file keeps the reference.
    virtual void Serialize(Serializer* serializer, const char* key);

    GameElement* Get() const { return element; }
    void Set(GameElement* element_) { element = element_; }

private:
    GameElement* element = nullptr;
};
