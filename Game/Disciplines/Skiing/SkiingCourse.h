#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Vector2.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <memory>
#include <vector>

class EditableSplineElement;
class GrannyModel;
class SkiingGate;

// The course of a slope race: its gates in race order with how each was passed, the four
// splines the rider and the race follow (course, crash, follow and magnet spline), and the
// markers that show the next two gates. The race state feeds it the rider's moves and reads
// the penalty time and the finish from it.
class SkiingCourse : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "SkiingCourse";
    static constexpr int MARKER_COLOR_COUNT = 2;
    static constexpr int MARKER_PASS_COUNT = 2;
    // A settings file names its own gate count; more than this are not believed.
    static constexpr int MAX_GATE_COUNT = 256;
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;

    enum GateState : int {
        GS_NONE = 0,       // not judged, or its line never crossed
        GS_SUCCEEDED = 1,  // passed between the poles
        GS_FAILED = 2,     // crossed the gate line outside the poles
    };

    SkiingCourse();
    ~SkiingCourse() override;

    // Registers the classes an event's course settings create by name: the course, its gates,
    // the ramps and the bounce table. A second call changes nothing.
    static void Register();

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    unsigned int GetNumPositionableSubObjects() const override;
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    void SetSubRotation(const Quaternion& rotation, unsigned int index) override;
    Vector3 GetSubPosition(unsigned int index) const override;
    Quaternion GetSubRotation(unsigned int index) const override;
    bool DeleteSubObject(unsigned int index) override;
    bool InsertSubObject(unsigned int index) override;

    // Clears the judging for a new start.
    void ResetCourse();
    // Judges one move of the rider; outEvent is the state of the gate reported by this move,
    // GS_NONE when none was.
    void UpdatePlayerMovement(const Vector3& oldPlayerPos, const Vector3& newPlayerPos, GateState& outEvent);
    // The seconds of penalty for the failed gates reported so far.
    float CalcPenaltyTime() const;
    bool IsFinished() const { return currentGate >= gateCount; }
    // Markers of the current and the next gate (only while showMarkers).
    void RenderMarkers();

    Vector3 GetGatePosition(unsigned int index) const;
    SkiingGate* GetGate(unsigned int index) const;
    GateState GetGateState(unsigned int index) const;
    int GetGateCount() const { return gateCount; }
    int GetCurrentGate() const { return currentGate; }
    int GetCurrentPenaltyGate() const { return currentPenaltyGate; }

    // The spline's ground direction (unit, y = 0) at its point closest to pos; zero without
    // a spline.
    static Vector3 CalcDirection(const Vector3& pos, const EditableSplineElement* spline);
    // The spline's point offset along it from the point closest to pos, the parameter kept in
    // min..max; pos itself without a spline.
    static Vector3 CalcPosition(const Vector3& pos, const EditableSplineElement* spline, float offset, float min,
                                float max);
    bool HasCourseSpline() const { return IsUsable(courseSpline); }
    bool HasCrashSpline() const { return IsUsable(crashSpline); }
    bool HasFollowSpline() const { return IsUsable(followSpline); }
    bool HasMagnetSpline() const { return IsUsable(magnetSpline); }
    // The last file read named a gate count that was not believed: the gates kept are not the
    // file's, so no race may be judged on them.
    bool IsGateCountRefused() const { return gateCountRefused; }

    // Turns every gate so that its penalty side lies down the course spline.
    void FixRotatedGates();
    void CreateGates();
    void DestroyGates();

    int gateCount = 1;
    bool invertMarkerColors = false;
    std::vector<std::unique_ptr<SkiingGate>> gates;
    std::vector<GateState> gateStates;
    String defaultModelName1 = "<CP>/Props/meshes/sm_Slalomgate_blue01.gr2";
    String defaultModelName2 = "<CP>/Props/meshes/sm_Slalomgate_red01.gr2";
    int currentGate = 0;
    int currentPenaltyGate = 0;
    int penaltyTimePerGate = 2;
    Vector2 dir[MARKER_PASS_COUNT] = {{0.0f, 0.5f}, {0.0f, 0.5f}};
    EditableSplineElement* courseSpline = nullptr;
    EditableSplineElement* crashSpline = nullptr;
    EditableSplineElement* followSpline = nullptr;
    EditableSplineElement* magnetSpline = nullptr;
    GrannyModel* markers[MARKER_COLOR_COUNT] = {nullptr, nullptr};
    String markerModelNames[MARKER_COLOR_COUNT] = {"<CP>/Props/meshes/gate_blips_cylinders_blue.gr2",
                                                   "<CP>/Props/meshes/gate_blips_cylinders_red.gr2"};
    TechniqueManager::TechniqueType markerTechniqueTypes[MARKER_COLOR_COUNT] = {TechniqueManager::TT_GATEMARKER,
                                                                                TechniqueManager::TT_GATEMARKER};
    // Entry 2c for colour c's first pass, 2c + 1 for its second.
    Parameters markerParameters[MARKER_COLOR_COUNT * MARKER_PASS_COUNT] = {
        Parameters(TECHNIQUE_PARAMETER_CAPACITY), Parameters(TECHNIQUE_PARAMETER_CAPACITY),
        Parameters(TECHNIQUE_PARAMETER_CAPACITY), Parameters(TECHNIQUE_PARAMETER_CAPACITY)};
    Color markerColors[MARKER_COLOR_COUNT] = {Color::WHITE, Color::WHITE};
    Vector3 scaleMarkers{1.5f, 5.0f, 1.0f};
    float markerFadeTime = 0.0f;
    float markerFadeSpeed = 0.5f;
    bool showMarkers = false;
    RenderStates::Blend sourceBlend[MARKER_PASS_COUNT] = {RenderStates::BLEND_SOURCEALPHA,
                                                          RenderStates::BLEND_SOURCEALPHA};
    RenderStates::Blend destinationBlend[MARKER_PASS_COUNT] = {RenderStates::BLEND_ONE, RenderStates::BLEND_ONE};
    Vector3 positionOffset;

private:
    static bool IsUsable(const EditableSplineElement* spline);
    bool IsGate(int index) const { return index >= 0 && index < gateCount; }
    // A new state list as long as the gate list, nothing judged.
    void ResetGateStates();
    void SerializeMarkerLook(Serializer* serializer);
    void SerializeGates(Serializer* serializer);
    void RenderMarker(int gate, int color, bool left, float opacity);
    void RenderMarkerPass(GrannyModel* marker, int shownMesh, const Parameters& parameters, int color,
                          float opacity);

    bool gateCountRefused = false;
};
