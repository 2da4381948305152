#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Matrix3.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/String.h"

class EditableSpline;
class GrannyModel;

// One gate of a slope course: two pole models a given distance apart, the gate line across
// the outer halves of the poles, and the penalty line a few units behind it. The gate's own
// matrix is the gate frame: local +X points to the left pole, local -Z to the penalty side.
// The course owns its gates and updates and draws them itself; the element container leaves
// them alone.
class SkiingGate : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "SkiingGate";
    static constexpr const char* POLE_HIT_SOUND = "WSD_SKI_SB_CRASH_RACE_GATE";
    static constexpr int POLE_HIT_VARIANTS = 6;
    static constexpr float POLE_HIT_MIN_INTERVAL = 0.2f;
    // Every gate's penalty line lies this far behind its gate line; no file sets it.
    static constexpr float PENALTY_LINE_DISTANCE = 3.0f;
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;

    SkiingGate();
    ~SkiingGate() override;

    static void Register();

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void UpdateModelMatrices() override;
    void Render() override;

    // Loads both poles from modelName (none when it is empty); Destroy deletes them.
    void Create();
    void Destroy();
    // Takes over the other gate's model, size, placement and technique, and reloads the poles.
    void CopyFrom(const SkiingGate& gate);

    // The pole model's matrix, or the gate's own when that pole is not loaded.
    const Matrix4& GetGateMatrix(bool left) const;
    // Turns the gate half about its vertical when its +Z runs down the course, so that the
    // penalty side lies downhill.
    void FixRotation(const EditableSpline* courseSpline);

    // The gate line's ends in the world.
    Vector3 GetLeftEnd() const;
    Vector3 GetRightEnd() const;
    // Whether the move from..to crosses the gate line; between tells whether it crossed it
    // between the ends (the left end counts, the right one does not).
    bool IsCrossingGateLine(const Vector3& from, const Vector3& to, bool& between) const;
    // Whether the move crosses the penalty line, which has no ends.
    bool IsCrossingPenaltyLine(const Vector3& from, const Vector3& to) const;
    // The crossing of the line left..right and the move from..to in the ground plane: t the
    // share of the move, u the share of the way from left to right. False for parallel lines.
    static bool IsCrossingLine(const Vector3& left, const Vector3& right, const Vector3& from, const Vector3& to,
                               float& t, float& u);
    // Whether the move runs into a pole; a hit plays the pole sound in the alpine races.
    bool TestCollision(const Vector3& oldPlayerPos, const Vector3& newPlayerPos);

    bool isVisible = true;
    String modelName;
    float size = 10.0f;
    float penaltyLine = PENALTY_LINE_DISTANCE;
    float modelWidthLeft = 0.0f;
    float modelWidthRight = 0.0f;
    bool rotateLeftGate = false;
    bool rotateRightGate = false;
    Matrix3 rotationLeft = Matrix3::IDENTITY;
    Matrix3 rotationRight = Matrix3::IDENTITY;
    GrannyModel* modelLeft = nullptr;
    GrannyModel* modelRight = nullptr;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_TEXTURE;
    Parameters techniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};

private:
    // Bounding spheres and widths of the poles as loaded.
    void MeasurePoles();
    void PlacePole(GrannyModel* pole, float side, bool rotate, const Matrix3& extraRotation);
    bool RayHitsPole(const GrannyModel* pole, const Sphere& localSphere, const Vector3& from,
                     const Vector3& to) const;

    Sphere leftSphere;
    Sphere rightSphere;
};
