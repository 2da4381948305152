#pragma once
#include "Library/GameElements/GameElement.h"

// Stands in for the element "Snow" that old levels still name: it does nothing, and an
// editor's view of it asks for its deletion.
class SnowDummy : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Snow";

    // Lets levels create it by the name (once however often it is called).
    static void Register();

    SnowDummy() = default;
    ~SnowDummy() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
};
