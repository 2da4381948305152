#pragma once
#include "Game/Disciplines/Events/DisciplineType.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/CompetitionType.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"

#include <memory>
#include <vector>

class CarvingFx;
class Cast;
class RenderAble;
class SkiingBaseCharacter;
class SkiingCharacterController;
class SpeedLine;

// What a slope rider leaves on the snow and the speed lines that follow it: the trail behind
// the skis, board, sled runners or tube, the carving marks under the edge the rider leans on
// (both edges while boosting), the trail's snow spray and the speed lines' look-at point. The
// race makes it for the current event, lets the discipline's settings fill its effects
// (AddToCast), and calls Update once a frame while the race runs, after the camera.
// What the effects keep of earlier frames, and how they fade, is theirs; this samples afresh
// every frame from the rider's bones and motion.
class SkiingTrails {
public:
    // How the rider touches the snow.
    enum Contact { CONTACT_SKIS, CONTACT_BOARD, CONTACT_SLED, CONTACT_TUBE, CONTACT_NONE };

    // The skis draw one merged trail instead of two once they overlap by more than this
    // across the direction of travel.
    static constexpr float MERGE_OVERLAP = 0.08f;
    // A ski's carving mark starts this much further forward at full lean.
    static constexpr float SKI_LEAN_SHORTENING = 0.1f;
    // The speed lines and the speed they are given run this much faster than the rider.
    static constexpr float SPEED_LINE_SPEED_SCALE = 1.5f;

    static constexpr const char* RIGHT_TOES_BONE = "bindRig1:bjRightToes";
    static constexpr const char* LEFT_TOES_BONE = "bindRig1:bjLeftToes";
    static constexpr const char* BOARD_BONE = "bindRig1:bjBoard1";
    static constexpr const char* LEFT_RUNNER_END_BONE = "bindRig1:bjLSledEndR";
    static constexpr const char* RIGHT_RUNNER_END_BONE = "bindRig1:bjRSledEndR";
    static constexpr const char* LEFT_RUNNER_MIDDLE_BONE = "bindRig1:bjLSledEndM";
    static constexpr const char* RIGHT_RUNNER_MIDDLE_BONE = "bindRig1:bjRSledEndM";
    static constexpr const char* CENTRE_BONE = "bindRig1:bjCOG";

    SkiingTrails(DisciplineType discipline, CompetitionType competition);
    ~SkiingTrails();
    SkiingTrails(const SkiingTrails&) = delete;
    SkiingTrails& operator=(const SkiingTrails&) = delete;

    static Contact ContactOf(DisciplineType discipline, CompetitionType competition);
    // The trail type of the competition; only the skis use the two secondary rings.
    static TrailFx::TrailType TrailTypeOf(DisciplineType discipline, CompetitionType competition);

    // The effects as the discipline cast's members "TrailFx", "SpeedLine" and "CarvingFx",
    // still owned here, so that the cast's settings file fills them.
    void AddToCast(Cast& cast);
    // The trail's snow spray, drawn with the race's transparent objects.
    void FillTransparentObjects(std::vector<RenderAble*>& objects);
    // A new run: no trail, no carving mark.
    void Reset();
    // One frame of the running race. touchesInvisibleWall: the rider scrapes along a wall,
    // which sprays no snow.
    void Update(float deltaTime, const SkiingCharacterController& controller, bool touchesInvisibleWall);
    // The race draws the glitter between the trail and the rest.
    void RenderTrail();
    void RenderSpeedLinesAndCarving();

    TrailFx& GetTrailFx() { return *trailFx; }
    CarvingFx& GetCarvingFx() { return *carvingFx; }
    SpeedLine& GetSpeedLine() { return *speedLine; }
    Contact GetContact() const { return contact; }

private:
    // One carving mark: two points and the direction it reaches in, in the frame of a bone
    // (null: the rider's own matrix).
    struct CarveEdge {
        const char* bone;
        Vector3 p0;
        Vector3 p1;
        Vector3 direction;
    };
    // A carving mark placed in the world.
    struct WorldEdge {
        Vector3 p0;
        Vector3 p1;
        Vector3 direction;
    };
    struct Corners {
        Vector3 minX;
        Vector3 maxX;
    };
    // What one frame samples from.
    struct Frame {
        const SkiingCharacterController* controller;
        const SkiingBaseCharacter* character;
        Vector3 lateralAxis;
    };

    void SampleSkis(const Frame& frame);
    void SampleBoard(const Frame& frame);
    void SampleSled(const Frame& frame);
    void SampleTube(const Frame& frame);
    void Carve(const Frame& frame);
    void UpdateSpeedLines(float deltaTime, const Frame& frame);

    // The edge on the side of the lean, t the lean's size.
    CarveEdge NormalEdge(bool leansLeft, float t) const;
    // The two edges of the boost.
    void BoostEdges(CarveEdge& first, CarveEdge& second) const;
    CarveEdge SkiEdge(bool left, float t, float shear) const;
    CarveEdge BoardEdge(float side, float lateral, float t, float shear) const;
    CarveEdge SledEdge(bool left, float t, float shear) const;
    CarveEdge TubeEdge(bool negativeLean, float t, float shear) const;
    WorldEdge Place(const Frame& frame, const CarveEdge& edge);

    // The foot's or board's rectangle corners of the trail settings in the world, reduced to
    // the two lying furthest apart across the direction of travel.
    Corners RectangleCorners(const Frame& frame, const char* bone);
    // The bone's world matrix; a missing bone is reported once and stands at the rider.
    Matrix4 BoneMatrix(const Frame& frame, const char* bone);
    static float Lateral(const Frame& frame, const Vector3& point);

    Contact contact;
    std::unique_ptr<TrailFx> trailFx;
    std::unique_ptr<SpeedLine> speedLine;
    std::unique_ptr<CarvingFx> carvingFx;
    bool missingBoneReported = false;
};
