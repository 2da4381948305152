#pragma once

class BiathlonCharacter;

// One of the skier's steady animation objects: it plays the character's sequences for a kind
// of terrain while it is the character's current one, and can bring the skier back to the
// pose from which the next object takes over.
class BiathlonAnimation {
public:
    explicit BiathlonAnimation(BiathlonCharacter* owner) : character(owner) {}
    virtual ~BiathlonAnimation() = default;
    BiathlonAnimation(const BiathlonAnimation&) = delete;
    BiathlonAnimation& operator=(const BiathlonAnimation&) = delete;

    virtual void Update(float deltaTime) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void GotoBasePose() = 0;
    virtual bool IsInBasePose() const = 0;

    // The owner; never null.
    BiathlonCharacter* character;
};
