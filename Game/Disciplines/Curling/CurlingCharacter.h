#pragma once
#include "Game/Disciplines/BaseCharacter.h"

class Vector3;

// A curler: the thrower (index 0) holds the stone at the bone "bjRightPole"; every other
// index is a sweeper with a broom. The model faces the opposite way from the element, so the
// controllers steer the element in the sheet's direction of play.
class CurlingCharacter : public BaseCharacter {
public:
    static constexpr const char* CLASS_NAME = "CurlingCharacter";
    static constexpr const char* STONE_BONE = "bjRightPole";
    static constexpr const char* LIBRARY_NAME = "curling%d.xml";
    static constexpr const char* LIBRARY_NEAR = "<CP>/Characters/Libraries/curling1.xml";
    static constexpr const char* LIBRARY_FAR = "<CP>/Characters/Libraries/curling3.xml";
    // Indices from here on play from the second library.
    static constexpr int FAR_LIBRARY_INDEX = 4;

    explicit CurlingCharacter(int newIndex);
    ~CurlingCharacter() override;
    CurlingCharacter(const CurlingCharacter&) = delete;
    CurlingCharacter& operator=(const CurlingCharacter&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void UpdateModelMatrices() override;
    void SetCustomizationOptions(const CustomizationOptions& options) override;

    void ShowEquipment(bool show);
    // Where the held stone sits: the stone bone's world position (without the scale factor).
    Vector3 CalcStonePosition() const;

    int stoneBoneIndex = -1;
    bool isSweeper;
    int index;
};
