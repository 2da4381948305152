/*
 * Runs one shooting range: it checks shots against five targets, flips a plate over each target
 * hit, drives the hit counter wheel, and draws marks for misses on the backstop. Shoot turns a
 * screen position into a picking ray, and ShootRay tests the targets not yet shot before trying
 * the backstop box, whose hit point takes a free mark slot. Update points the wheel at the hit
 * count and advances each shot plate's flip; Render then draws the wheel, the plates and the mark
 * batch in that order. Serialize rebuilds the backstop box and the plate placement after reading.
 * The editor methods map index 0 to the area, 1 to 5 to the targets, 6 to the wheel and 7 to the
 * backstop.
 */
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"

#include "Game/Disciplines/Biathlon/BiathlonWheel.h"
#include "Game/GameElements/ModulatedStages.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/TexturedVertices.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Collision/CollisionUtil.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Ray.h"
#include "Library/Math/Sphere.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// The level creates its ranges by class name, as it does its sections; without this the
// program's event file has no range and every range counts as shot untouched.
const FactoryRegister<GameElement, BiathlonShootingArea> areaRegister(BiathlonShootingArea::CLASS_NAME);

using RS = RenderStates;
// Four corners per mark quad; this sizes the vertex reserve so every mark fits at once.
constexpr unsigned int VERTICES_PER_DECAL = 4;
// The minimum interval passed to both the hit and the miss sound calls.
constexpr float SOUND_MIN_INTERVAL = 0.2f;

// The parts drawn and updated by the area only.
void HandOver(GameElement* part) {
    // Setting these flags routes the part's update and drawing through the area's Update and
    // Render only.
    part->SetStatus(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER, true);
}

// Editor indexes 1 to 5 are the targets 0 to 4, so index 3 is targets[2]; index 0 is the area
// itself.
bool IsTarget(unsigned int index) { return index >= 1 && index <= BiathlonShootingArea::TARGET_COUNT; }

}  // namespace

void BiathlonShootingArea::Register() {
    // The wheel's class is registered as well, since every area carries a wheel.
    FactoryRegister<GameElement, BiathlonShootingArea>::RegisterOnce(CLASS_NAME);
    BiathlonWheel::Register();
}

BiathlonShootingArea::BiathlonShootingArea() {
    ClearStatus(STATUS_HIDE_WHEN_CULLED, true);
    // The shot marks are blended over the backstop without writing depth: among the opaque
    // elements, in no set order, the backstop's own element could be drawn after them and cover
    // them. Drawn with the transparent ones, the area comes after every opaque element.
    SetStatus(STATUS_TRANSPARENT, true);
    // This can be null; RenderDecals then draws no marks, and the destructor releases the
    // reference only when one is held.
    texture = TextureManager::Instance()->Load(SHOT_TEXTURE, 1, true, true);
    // The wheel and the plates are created and owned here and deleted in the destructor.
    wheel = new BiathlonWheel();
    HandOver(wheel);
    for (Prop*& clap : shootingClap) {
        clap = new Prop();
        HandOver(clap);
    }
    // At most TARGET_COUNT marks are active, which is 5 × 4 = 20 vertices, so the push_backs in
    // RenderDecals never reallocate.
    decalVertices.reserve(TARGET_COUNT * VERTICES_PER_DECAL);
    // This must come after the wheel exists, because the reset calls wheel->SetTarget.
    ResetTargetState();
}

BiathlonShootingArea::~BiathlonShootingArea() {
    if (texture != nullptr) {
        texture->RemoveReference();
    }
    for (Prop* clap : shootingClap) {
        delete clap;
    }
    delete wheel;
}

void BiathlonShootingArea::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("hide", "");
    serializer->Update("matrix", &matrix);
    serializer->Update("TargetRadius", &targetRadius);
    // Only the box's x and y extent are stored; on reading, the depth is always BACKSTOP_DEPTH.
    Vector2 extend(shootingAreaBox.extent.x, shootingAreaBox.extent.y);
    serializer->Update("ShootingAreaExtend", &extend);
    // The box is written from a copy and, on reading, rebuilt from it after the section ends.
    Matrix4 boxMatrix = shootingAreaBox.matrix;
    serializer->Hint("hide", "");
    serializer->Update("ShootingAreaMatrix", &boxMatrix);
    serializer->Update("DecalSize", &decalSize);
    char key[24];
    for (int i = 0; i < TARGET_COUNT; ++i) {
        // The keys run Target0 to Target4, zero-based, unlike the editor indexes 1 to 5.
        std::snprintf(key, sizeof(key), "Target%d", i);
        serializer->Update(key, &targets[i].position);
    }
    serializer->Update("ClapOffset", &clapOffset);
    for (int i = 0; i < TARGET_COUNT; ++i) {
        std::snprintf(key, sizeof(key), "ClapProp%d", i);
        serializer->Update(key, shootingClap[i]);
    }
    serializer->Update("Wheel", wheel);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Plates are placed from the positions just read, so a loaded range shows them at once.
        shootingAreaBox.Set(boxMatrix, Vector3(extend.x, extend.y, BACKSTOP_DEPTH));
        UpdateModels();
    }
}

void BiathlonShootingArea::ResetTargetState() {
    for (Target& target : targets) {
        target.isShot = false;
        target.rotationFactor = 0.0f;
    }
    for (ShotDecal& decal : decals) {
        decal.active = false;
        decal.position = Vector3::ZERO;
    }
    // The wheel goes back to zero hits.
    wheel->SetTarget(0, false);
}

int BiathlonShootingArea::GetTargetHits() const {
    return static_cast<int>(std::count_if(std::begin(targets), std::end(targets),
                                          [](const Target& target) { return target.isShot; }));
}

// ---- shots ----

int BiathlonShootingArea::FindTarget(const Ray& ray) const {
    // Targets are tried in index order and shot ones are skipped. A ray through the spheres of
    // targets 1 and 3, with 1 already shot, returns 3.
    for (int i = 0; i < TARGET_COUNT; ++i) {
        if (!targets[i].isShot && Sphere(targets[i].position, targetRadius).Intersects(ray)) {
            return i;
        }
    }
    return -1;
}

bool BiathlonShootingArea::IsInTarget(const Vector2& screenPosition, int& targetId) const {
    // The screen position is corrected for the aspect ratio before the ray is cast, PICKING_LENGTH
    // long.
    targetId = FindTarget(CollisionUtil::CreatePickingRay(Align2d::CorrectRatioCentered(screenPosition),
                                                          PICKING_LENGTH));
    return targetId >= 0;
}

bool BiathlonShootingArea::Shoot(const Vector2& screenPosition) {
    return ShootRay(CollisionUtil::CreatePickingRay(Align2d::CorrectRatioCentered(screenPosition), PICKING_LENGTH));
}

bool BiathlonShootingArea::ShootRay(const Ray& ray) {
    const int hit = FindTarget(ray);
    // A hit returns here, so it leaves no mark and plays no miss sound.
    if (hit >= 0) {
        SoundEngine::Instance()->PlaySfxRandom("WSD_BA_HIT_TARGET", 5, SOUND_MIN_INTERVAL, 1.0f);
        targets[hit].isShot = true;
        return true;
    }
    Vector3 point;
    // A ray that misses the backstop too leaves no mark and plays no sound.
    if (shootingAreaBox.Intersects(ray, point, false)) {
        MarkMiss(point);
        SoundEngine::Instance()->PlaySfxRandom("WSD_BA_MISS_TARGET", 3, SOUND_MIN_INTERVAL, 1.0f);
    }
    return false;
}

// With all marks in use a further miss leaves none.
void BiathlonShootingArea::MarkMiss(const Vector3& point) {
    for (ShotDecal& decal : decals) {
        if (!decal.active) {
            decal.active = true;
            decal.position = point;
            return;
        }
    }
}

// ---- frame ----

void BiathlonShootingArea::PlaceClap(int index) {
    // Squaring the factor eases the flip in: a factor of 0.5 turns the plate 0.25 × FLIP_ANGLE
    // about X, on top of the area's rotation.
    const float flip = targets[index].rotationFactor * targets[index].rotationFactor * FLIP_ANGLE;
    Matrix4 placed;
    placed.SetRotation(Matrix3::CreateRotationX(flip) * matrix.GetRotation());
    // The offset is added in world axes, not turned with the area; the default (0, -1, 0) puts the
    // plate one unit below its target.
    const Vector3 position = targets[index].position + clapOffset;
    placed.SetTranslation(position.x, position.y, position.z);
    shootingClap[index]->SetMatrix(placed);
}

void BiathlonShootingArea::UpdateModels() {
    for (int i = 0; i < TARGET_COUNT; ++i) {
        PlaceClap(i);
    }
}

void BiathlonShootingArea::Update(float deltaTime) {
    // The wheel is pointed at the current hit count every frame.
    wheel->SetTarget(GetTargetHits(), true);
    wheel->Update(deltaTime);
    for (int i = 0; i < TARGET_COUNT; ++i) {
        Target& target = targets[i];
        if (target.isShot) {
            // At FLIP_SPEED 5 a flip takes 0.2 s; with a 0.05 s frame it grows by 0.25 and reaches
            // the clamp of 1 after four frames.
            target.rotationFactor = std::min(target.rotationFactor + FLIP_SPEED * deltaTime, 1.0f);
        }
        // Every plate is placed each frame, unshot ones too, so edited target positions show up at
        // once.
        PlaceClap(i);
        shootingClap[i]->Update(deltaTime);
    }
}

void BiathlonShootingArea::Render() {
    wheel->Render();
    for (Prop* clap : shootingClap) {
        clap->Render();
    }
    RenderDecals();
}

// Camera-facing squares, all in one batch, blended over the backstop without writing depth.
void BiathlonShootingArea::RenderDecals() {
    if (texture == nullptr) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The inverse view is the camera's world matrix; its right and up axes make each quad face the
    // camera, with side length 2 × decalSize.
    const Matrix4 camera = graphics->GetMatrix(MATRIXSTACK_VIEW).Inverse();
    const Vector3 right = camera.GetRight() * decalSize;
    const Vector3 up = camera.GetUp() * decalSize;
    decalVertices.clear();
    for (const ShotDecal& decal : decals) {
        if (!decal.active) {
            continue;
        }
        // Corners run clockwise from top left, with UVs spanning the whole texture.
        decalVertices.push_back({decal.position - right + up, Vector2(0.0f, 0.0f)});
        decalVertices.push_back({decal.position + right + up, Vector2(1.0f, 0.0f)});
        decalVertices.push_back({decal.position + right - up, Vector2(1.0f, 1.0f)});
        decalVertices.push_back({decal.position - right - up, Vector2(0.0f, 1.0f)});
    }
    // With no active marks, no render state or matrix is touched.
    if (decalVertices.empty()) {
        return;
    }
    // The marks are placed in the world: the last plate's or the wheel's matrix, still loaded,
    // would carry them off with it.
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    RenderStatesBuffer states;
    // The texture is modulated by the vertex colour; the white passed below leaves it unchanged.
    ModulatedStages::SetBlendedTexture(states, texture, 0);
    ModulatedStages::Set(states, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR);
    graphics->FlushRenderStates();
    TexturedVertices::Send(PRIMITIVETYPE_QUADS, decalVertices, Color(1.0f, 1.0f, 1.0f, 1.0f));
    states.Reset();
    // The world matrix pushed above is restored and applied again for whatever draws next.
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
}

// ---- editor parts ----

void BiathlonShootingArea::SetSubPosition(const Vector3& position, unsigned int index) {
    if (index == 0) {
        // Moving the area leaves the target positions in place; only the plates are placed again.
        matrix.SetTranslation(position.x, position.y, position.z);
        UpdateModelMatrices();
        UpdateModels();
    } else if (IsTarget(index)) {
        // The plate follows its target right away instead of waiting for the next Update.
        targets[index - 1].position = position;
        PlaceClap(static_cast<int>(index - 1));
    } else if (index == SUB_WHEEL) {
        wheel->SetPosition(position);
    } else if (index == SUB_BACKSTOP) {
        shootingAreaBox.matrix.SetTranslation(position.x, position.y, position.z);
    }
}

void BiathlonShootingArea::SetSubRotation(const Quaternion& rotation, unsigned int index) {
    if (index == 0) {
        // Plate rotations include the area's rotation, so they are recomputed.
        matrix.SetRotation(rotation);
        UpdateModelMatrices();
        UpdateModels();
    } else if (index == SUB_WHEEL) {
        wheel->SetRotation(rotation);
    } else if (index < SUB_OBJECT_COUNT) {
        shootingAreaBox.matrix.SetRotation(rotation);
    }
}

Vector3 BiathlonShootingArea::GetSubPosition(unsigned int index) const {
    if (IsTarget(index)) {
        return targets[index - 1].position;
    }
    if (index == SUB_WHEEL) {
        return wheel->GetPosition();
    }
    if (index == SUB_BACKSTOP) {
        return shootingAreaBox.matrix.GetTranslation();
    }
    // Index 0 and any out-of-range index give the area's position.
    return GetPosition();
}

Quaternion BiathlonShootingArea::GetSubRotation(unsigned int index) const {
    // Index 0 and any out-of-range index give the area's rotation.
    if (index == 0 || index >= SUB_OBJECT_COUNT) {
        return Quaternion(matrix.GetRotation());
    }
    if (index == SUB_WHEEL) {
        return wheel->GetRotation();
    }
    return Quaternion(shootingAreaBox.matrix.GetRotation());
}

// Every part reports unit scale; SetSubScale ignores what it is given.
const Vector3& BiathlonShootingArea::GetSubScale(unsigned int) const { return Vector3::ONE; }
