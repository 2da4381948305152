#pragma once
#include "Library/GameElements/GameElement.h"

// A bare named position: an anchor that states place in levels or create in code.
class PositionElement : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "PositionElement";
    // Its settings section keeps the name it has always had in level files.
    static constexpr const char* SECTION_NAME = "Position";

    PositionElement() = default;
    ~PositionElement() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float) override {}
    void Render() override {}
};
