#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Util/String.h"

class Level;
class Mesh;

// Where and facing which way a race starts. The level owns one and tells itself when its
// settings arrive, so that the sectors' point of interest starts out at the start.
class StartPosition : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "StartPosition";

    // Lets level files create start positions by their class name; a second call changes
    // nothing.
    static void Register();

    StartPosition();
    explicit StartPosition(Level* owner);
    ~StartPosition() override;

    // Common element settings, then the place, the heading and the start sector. A read places
    // the element (a turn about the vertical axis by the heading, at the position) and tells
    // the owning level.
    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // Heading of the element's forward direction about the vertical axis, in (0, 2π]: the
    // angle a turn about the vertical axis needs to face that way from +Z.
    float GetRotationY() const;
    // A white unit outline box for editor views, made on first request; nothing in the game
    // draws it. Null when the device cannot hold it.
    Mesh* GetOutlineMesh();

    Level* level = nullptr;
    // Name of the sector the race starts in.
    String startSector;

private:
    Mesh* mesh = nullptr;
};
