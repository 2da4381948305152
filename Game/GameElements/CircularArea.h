#pragma once
#include "Library/GameElements/GameElement.h"

// A centre (the element's position) and a radius: placement data that states read.
class CircularArea : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "CircularArea";

    CircularArea() = default;
    ~CircularArea() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float) override {}
    void Render() override {}

    float radius = 1.0f;
};
