/*
 * Makes a prop collide as an upright cylinder and cast a blob shadow. GetSphereIntersection
 * reports the contact point, normal and depth for a sphere. Serialize reads the cylinder and
 * shadow settings and then the prop's; after a read it lays the shadow quad on the terrain, and
 * RenderShadow draws that quad with a depth-biased projection.
 */
#include "Game/GameElements/Obstacle.h"

#include "Game/GameElements/CurrentCompetition.h"
#include "Game/GameElements/ModulatedStages.h"
#include "Game/VisualFx/DecalShader.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/3d/Render3d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Math/Cylinder.h"
#include "Library/Math/Ray.h"
#include "Library/Math/Sphere.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"

#include <cmath>

using RS = RenderStates;

Obstacle::Obstacle() = default;

Obstacle::~Obstacle() = default;

bool Obstacle::GetSphereIntersection(const Sphere& sphere, std::vector<IntersectionInfo>& infos) const {
    const Vector3 origin = GetPosition();
    const Vector3 toObstacle = origin - sphere.position;
    // This is a cheap rejection: beyond height + radius + sphere radius no contact is possible.
    // With the default sizes and a 0.5 sphere, that limit is 2 units.
    const float reach = height + radius + sphere.radius;
    const float squaredDistance = toObstacle.SquaredLength();
    // A centre on the obstacle's origin has no direction to push it along.
    if (squaredDistance > reach * reach || squaredDistance == 0.0f) {
        return false;
    }
    const Cylinder cylinder(origin, Vector3::Y_AXIS, radius, 2.0f * height);
    // The ray runs from the sphere's centre toward the obstacle's origin, so a hit distance is how
    // far the cylinder's surface lies from the centre.
    const Vector3 direction = toObstacle / std::sqrt(squaredDistance);
    const Ray ray(sphere.position, direction, sphere.radius * 0.5f, true);
    float distances[2] = {0.0f, 0.0f};
    const int count = cylinder.GetIntersection(ray, distances);
    if (count == 0) {
        return false;
    }
    // Of two hits, the nearer one is taken.
    const float t = count == 2 && distances[1] < distances[0] ? distances[1] : distances[0];
    // A surface at or beyond the sphere radius does not touch. With radius 0.5 and a hit at 0.3,
    // the contact lies 0.3 toward the obstacle, the normal points back at the sphere and the depth
    // is 0.2.
    if (t >= sphere.radius) {
        return false;
    }
    IntersectionInfo info;
    info.position = sphere.position + direction * t;
    info.normal = -direction;
    info.distance = std::fabs(sphere.radius - t);
    infos.push_back(info);
    return true;
}

void Obstacle::Update(float deltaTime) {
    Prop::Update(deltaTime);
}

void Obstacle::Render() {
    Prop::Render();
    if (blobShadow.Get() != nullptr && showBlobShadow) {
        RenderShadow();
    }
}

void Obstacle::PlaceShadow() {
    blobShadow.Load(blobShadowTexture.c_str());
    Vector3 ground;
    Vector3 normal;
    // The ground search decides showBlobShadow and overwrites the value just read from the
    // settings.
    showBlobShadow = DisciplineHelper::CalcTerrain(GetPosition(), ground, normal, nullptr);
    if (!showBlobShadow) {
        return;
    }
    // Side is perpendicular to the facing and the ground normal, and forward is perpendicular to
    // side and normal, so the quad lies on sloped ground turned with the obstacle; shadowSize
    // holds half of each side.
    const Vector3 side = matrix.GetDir().CrossProduct(normal);
    const Vector3 forward = side.CrossProduct(normal);
    const Vector3 across = side * shadowSize.x;
    const Vector3 along = forward * shadowSize.y;
    quad[0] = ground + across + along;
    quad[1] = ground - across + along;
    quad[2] = ground - across - along;
    quad[3] = ground + across - along;
}

void Obstacle::RenderShadow() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    // The projection is swapped for one biased by shadowDepthBias while the quad draws, and popped
    // back afterwards.
    graphics->SetMatrix(DecalShader::BuildDepthBiasProj(shadowDepthBias), MATRIXSTACK_PROJECTION);
    graphics->ApplyMatrices();
    RenderStatesBuffer states;
    // Stage 0 multiplies the quad's white colour by the shadow texture.
    ModulatedStages::Set(states, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    Vector2 uvs[SHADOW_CORNERS] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    Render3d::Instance()->RenderQuad(quad, uvs, blobShadow.Get(), Color::WHITE, true, false);
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    states.Reset();
}

void Obstacle::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Section("Bounding Cylinder", name);
    serializer->Update("Radius", &radius);
    serializer->Update("Height", &height);
    serializer->Update("BounceFactor", &bounceFactor);
    serializer->Update("IsBouncyFactor", &isBouncyObstacle);
    serializer->Update("BlobShadow", blobShadowTexture);
    serializer->Update("ShadowSize", &shadowSize);
    serializer->Update("Show BlobShadow", &showBlobShadow);
    serializer->Update("ShadowDepthBias", &shadowDepthBias);
    serializer->SectionEnd();
    Prop::Serialize(serializer, name);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // This runs after Prop::Serialize has applied the position and rotation that were read, so
        // the quad lies under the new placement.
        PlaceShadow();
        // In the toboggan race, the prop's depth bias settings read above are overridden.
        if (CurrentCompetition::Get() == SLEDDING_TOBOGGAN) {
            useDepthBias = true;
            depthBias = CurrentCompetition::TUBE_RACE_DEPTH_BIAS;
        }
    }
}
