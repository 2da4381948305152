/*
 * Holds one slope gate as two pole models and judges a rider's moves against it. Create loads both
 * poles from modelName and measures their bounding spheres and widths, and Destroy deletes them;
 * reading settings and CopyFrom run both again before the placement is applied.
 * UpdateModelMatrices puts each pole on the terrain at half the gate size to either side. The
 * course calls TestCollision, IsCrossingGateLine and IsCrossingPenaltyLine with the rider's old
 * and new positions, and these work in the ground plane of the gate's own matrix.
 */
#include "Game/Disciplines/Skiing/SkiingGate.h"

#include "Game/Assets/AssetManager.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Ray.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"

#include <cmath>

namespace {

// Half a turn in radians, used to flip a pole or the whole gate about the vertical.
constexpr float HALF_TURN = 3.14159265358979f;

// An empty name loads nothing, so a gate without a model has no poles and every pole test on it
// finds nothing.
GrannyModel* LoadPole(const String& fileName) {
    if (fileName.IsEmpty()) {
        return nullptr;
    }
    GrannyModel* const pole = AssetManager::CreateGrannyModel(fileName.c_str(), nullptr, false, nullptr);
    if (pole != nullptr) {
        // The course decides what is drawn; the pole must not cull itself as well.
        pole->SetFrustumCullingEnabled(false);
    }
    return pole;
}

void DeletePole(GrannyModel*& pole) {
    delete pole;
    pole = nullptr;
}

// The union of the pole's mesh spheres around the model's origin, and the X size of its
// first mesh's box.
void MeasurePole(GrannyModel* pole, Sphere& sphere, float& width) {
    // Reset first, so a missing pole leaves an empty sphere and zero width and its gate line ends
    // at exactly size / 2.
    sphere = Sphere();
    width = 0.0f;
    if (pole == nullptr) {
        return;
    }
    for (int i = 0; i < pole->GetMeshCount(); ++i) {
        if (Mesh* const mesh = pole->GetMesh(i)) {
            sphere.Grow(mesh->GetBoundingSphere());
        }
    }
    if (Mesh* const first = pole->GetMesh(0)) {
        width = first->GetAABB().GetDimension().x;
    }
}

bool IsAlpineDiscipline() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    return event != nullptr &&
           (event->disciplineType == DISCIPLINE_SKIING || event->disciplineType == DISCIPLINE_SNOWBOARDING);
}

bool IsWithinMove(float t) {
    return t >= 0.0f && t <= 1.0f;
}

} // namespace

// With modelName still empty here, Create loads no poles; they appear only once settings or
// CopyFrom supply a name.
SkiingGate::SkiingGate() {
    // The course updates and draws its gates.
    SetStatus(STATUS_NO_UPDATE | STATUS_NO_RENDER, true);
    Create();
}

SkiingGate::~SkiingGate() {
    Destroy();
}

void SkiingGate::Register() {
    FactoryRegister<GameElement, SkiingGate>::RegisterOnce(CLASS_NAME);
}

void SkiingGate::Create() {
    modelLeft = LoadPole(modelName);
    modelRight = LoadPole(modelName);
    MeasurePoles();
}

void SkiingGate::Destroy() {
    DeletePole(modelLeft);
    DeletePole(modelRight);
}

void SkiingGate::MeasurePoles() {
    MeasurePole(modelLeft, leftSphere, modelWidthLeft);
    MeasurePole(modelRight, rightSphere, modelWidthRight);
}

// The old poles are deleted and reloaded from the copied name, so this gate never shares pole
// models with the other one.
void SkiingGate::CopyFrom(const SkiingGate& gate) {
    modelName = gate.modelName;
    size = gate.size;
    techniqueType = gate.techniqueType;
    techniqueParameters = gate.techniqueParameters;
    Destroy();
    Create();
    SetMatrix(gate.GetMatrix());
}

void SkiingGate::Update(float deltaTime) {
    if (modelLeft != nullptr) {
        modelLeft->Update(deltaTime);
    }
    if (modelRight != nullptr) {
        modelRight->Update(deltaTime);
    }
}

// side +1 puts the pole at +size/2 on the gate's X axis (the left pole) and -1 at -size/2 (the
// right pole); for example, size 10 puts it 5 units out. The height then comes from the terrain.
// The rotation applies the gate's rotation, then the optional half turn, then the pole's own extra
// rotation.
void SkiingGate::PlacePole(GrannyModel* pole, float side, bool rotate, const Matrix3& extraRotation) {
    if (pole == nullptr) {
        return;
    }
    const Quaternion turn = rotate ? Quaternion(Vector3::Y_AXIS, HALF_TURN) : Quaternion::IDENTITY;
    const Matrix3 gateRotation = matrix.GetRotation();
    const Quaternion rotation = Quaternion(gateRotation) * turn * Quaternion(extraRotation);
    Vector3 position = GetPosition() + gateRotation * Vector3(side * size / 2.0f, 0.0f, 0.0f);
    DisciplineHelper::CalcTerrain(position, position);
    Matrix4 placed;
    placed.SetRotation(rotation);
    placed.SetTranslation(position.x, position.y, position.z);
    pole->SetMatrix(placed);
}

void SkiingGate::UpdateModelMatrices() {
    PlacePole(modelLeft, 1.0f, rotateLeftGate, rotationLeft);
    PlacePole(modelRight, -1.0f, rotateRightGate, rotationRight);
}

void SkiingGate::Render() {
    if (!isVisible) {
        return;
    }
    for (GrannyModel* const pole : {modelLeft, modelRight}) {
        if (pole != nullptr) {
            DisciplineHelper::TechniqueRender(pole, techniqueType, techniqueParameters, 1.0f);
        }
    }
}

// A reference is returned, so the caller reads the live matrix of the pole or of the gate.
const Matrix4& SkiingGate::GetGateMatrix(bool left) const {
    const GrannyModel* const pole = left ? modelLeft : modelRight;
    return pole != nullptr ? pole->GetMatrix() : matrix;
}

void SkiingGate::FixRotation(const EditableSpline* courseSpline) {
    if (courseSpline == nullptr) {
        return;
    }
    Vector3 courseDirection;
    // The closest point's parameter gives the spline's direction there, which is compared with the
    // gate's +Z. A positive dot product means +Z runs down the course, and the half turn then puts
    // -Z, the penalty side, downhill.
    courseSpline->GetPosition(courseSpline->GetClosestPointOnSpline(GetPosition()), &courseDirection);
    const Vector3 back = matrix.GetRotation() * Vector3::Z_AXIS;
    if (back.DotProduct(courseDirection) > 0.0f) {
        SetRotation(GetRotation() * Quaternion(Vector3::Y_AXIS, HALF_TURN));
    }
}

// Each end lies half a pole width beyond the pole's centre; for example, size 10 and width 1 put
// the left end 5.5 units out on +X.
Vector3 SkiingGate::GetLeftEnd() const {
    return GetPosition() + matrix.GetRotation() * Vector3(size / 2.0f + modelWidthLeft / 2.0f, 0.0f, 0.0f);
}

Vector3 SkiingGate::GetRightEnd() const {
    return GetPosition() + matrix.GetRotation() * Vector3(-size / 2.0f - modelWidthRight / 2.0f, 0.0f, 0.0f);
}

// Solves both lines in x-z with y ignored. For example, left (5,0,0), right (-5,0,0) and a move
// from (0,0,-1) to (0,0,1) give k = -20, t = 0.5 and u = 0.5, so the move crosses the gate's
// midpoint halfway along.
bool SkiingGate::IsCrossingLine(const Vector3& left, const Vector3& right, const Vector3& from, const Vector3& to,
                                float& t, float& u) {
    const Vector3 d1 = right - left;
    const Vector3 d2 = to - from;
    const Vector3 w = from - left;
    const float k = d2.z * d1.x - d2.x * d1.z;
    if (k == 0.0f) {
        return false;
    }
    t = (w.x * d1.z - w.z * d1.x) / k;
    u = (w.x * d2.z - w.z * d2.x) / k;
    return true;
}

bool SkiingGate::IsCrossingGateLine(const Vector3& from, const Vector3& to, bool& between) const {
    float t = 0.0f;
    float u = 0.0f;
    // t outside 0..1 means the infinite lines meet before or after this move, so the move does not
    // count as a crossing.
    const bool crossed = IsCrossingLine(GetLeftEnd(), GetRightEnd(), from, to, t, u) && IsWithinMove(t);
    between = crossed && u >= 0.0f && u < 1.0f;
    return crossed;
}

bool SkiingGate::IsCrossingPenaltyLine(const Vector3& from, const Vector3& to) const {
    const Vector3 left = GetLeftEnd();
    const Vector3 right = GetRightEnd();
    const Vector3 along = right - left;
    // Poles on one spot make no line to cross (and no side to put the penalty line on).
    Vector3 behind(-along.z, 0.0f, along.x);
    if (behind.SquaredLength() == 0.0f) {
        return false;
    }
    // behind is the gate line turned a quarter in the ground plane. With the identity rotation,
    // along is -X and behind is -Z, the penalty side.
    behind.Normalize();
    const Vector3 offset = behind * penaltyLine;
    float t = 0.0f;
    float u = 0.0f;
    // u is not checked, so the penalty line counts as crossed anywhere along its infinite length.
    return IsCrossingLine(left + offset, right + offset, from, to, t, u) && IsWithinMove(t);
}

bool SkiingGate::RayHitsPole(const GrannyModel* pole, const Sphere& localSphere, const Vector3& from,
                             const Vector3& to) const {
    if (pole == nullptr) {
        return false;
    }
    const Vector3 move = to - from;
    // Only the sphere's centre is moved by the pole's matrix; its radius stays as measured.
    const Sphere placed(pole->GetMatrix() * localSphere.position, localSphere.radius);
    return placed.Intersects(Ray(from, move, move.Length(), true));
}

bool SkiingGate::TestCollision(const Vector3& oldPlayerPos, const Vector3& newPlayerPos) {
    // A rider standing still cannot hit a pole, and the zero-length ray is never built.
    if ((newPlayerPos - oldPlayerPos).Length() == 0.0f) {
        return false;
    }
    if (!RayHitsPole(modelLeft, leftSphere, oldPlayerPos, newPlayerPos) &&
        !RayHitsPole(modelRight, rightSphere, oldPlayerPos, newPlayerPos)) {
        return false;
    }
    // The pole sound plays only during a skiing or snowboarding event; any other event or no event
    // still reports the hit, but silently.
    if (IsAlpineDiscipline()) {
        SoundEngine::Instance()->PlaySfxRandom(POLE_HIT_SOUND, POLE_HIT_VARIANTS, POLE_HIT_MIN_INTERVAL, 1.0f);
    }
    return true;
}

void SkiingGate::Serialize(Serializer* serializer, const char* name) {
    // Copied so that a file that lacks the matrix leaves the current placement in place.
    Matrix4 placement = matrix;
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("modelName", modelName);
    serializer->Update("size", &size);
    serializer->Update("isVisible", &isVisible);
    serializer->Update("rotateLeftGate", &rotateLeftGate);
    // Stored twice in a row; both keys land in the same field.
    serializer->Update("rotateRightGate", &rotateRightGate);
    serializer->Update("rotateRightGate", &rotateRightGate);
    serializer->Update("rotationLeft", &rotationLeft);
    serializer->Update("rotationRight", &rotationRight);
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &techniqueParameters);
    serializer->Hint("hide", "");
    serializer->Update("matrix", &placement);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    // Reading may have changed modelName, so the poles are reloaded and measured again, and the
    // read matrix is applied only once the new poles exist.
    Destroy();
    Create();
    SetMatrix(placement);
}
