/*
 * Builds and draws the marker's stripe. Node edits and loading resample the spline into
 * polyStripe, which holds two points per sample, and into polyStripeUvs, which holds one
 * coordinate per sample when UVs are decoupled. Render swaps in a depth-biased projection;
 * RenderStripe then turns the samples into a triangle strip or into quads and sends them with the
 * stripe texture. In the code here, only the node setters and reading rebuild polyStripe.
 */
#include "Game/GameElements/CourseMarker.h"

#include "Game/GameElements/ModulatedStages.h"
#include "Game/VisualFx/DecalShader.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/ElementHooks.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

using RS = RenderStates;

CourseMarker::CourseMarker() {
    // The stripe spans the course; its element sphere says nothing about where it can be seen.
    ClearStatus(STATUS_HIDE_WHEN_CULLED, true);
}

CourseMarker::~CourseMarker() = default;

// Each node edit resamples the whole stripe at once, so the stripe follows the edit straight away.
void CourseMarker::SetSubPosition(const Vector3& position, unsigned int index) {
    EditableSplineElement::SetSubPosition(position, index);
    UpdatePolyStripe();
}

void CourseMarker::SetSubRotation(const Quaternion& rotation, unsigned int index) {
    EditableSplineElement::SetSubRotation(rotation, index);
    UpdatePolyStripe();
}

void CourseMarker::SetSubScale(const Vector3& scale, unsigned int index) {
    EditableSplineElement::SetSubScale(scale, index);
    UpdatePolyStripe();
}

void CourseMarker::UpdatePolyStripe() {
    polyStripe.clear();
    polyStripeUvs.clear();
    const EditableSpline& spline = *GetSpline();
    // With fewer than two nodes both lists stay empty, and drawing skips them.
    if (spline.GetNodeCount() < 2) {
        return;
    }
    // Example: nodes at times 0, 0.4 and 1 with four subdivisions give samples at 0, 0.1, 0.2 and
    // 0.3, then at 0.4, 0.55, 0.7 and 0.85, then at 1. That is nine samples and eighteen points.
    float t = 0.0f;
    for (unsigned int i = 1; i < spline.GetNodeCount(); ++i) {
        const float nodeTime = spline.GetNodeTime(i);
        const float step = (nodeTime - t) / static_cast<float>(subDivisionCount);
        for (int j = 0; j < subDivisionCount; ++j) {
            AddPoints(t);
            t += step;
        }
        // Resetting t to the node time keeps rounding in the summed steps from building up over
        // the segments.
        t = nodeTime;
    }
    // The last sample is taken at time 1, not at the last node's time.
    AddPoints(1.0f);
}

void CourseMarker::FindGround(const Vector3& p, const Vector3& direction, Vector3& ground, Vector3& side) const {
    Vector3 normal;
    // Without its track a bobsled marker has no channel to lie in, and lies on the snow.
    if (bobSledMode && parentSpline != nullptr) {
        const EditableSpline& track = *parentSpline->GetSpline();
        // CalcBobTerrain is given the nearest point of the centre line and the unit direction from
        // that point towards p.
        const Vector3 centre = track.GetPosition(track.GetClosestPointOnSpline(p));
        Vector3 outwards = p - centre;
        outwards.Normalize();
        if (DisciplineHelper::CalcBobTerrain(centre, outwards, ground, normal, nullptr)) {
            side = direction.CrossProduct(normal);
        }
        return;
    }
    // If the terrain query fails, ground and side keep what the caller passed in.
    if (DisciplineHelper::CalcTerrain(p, ground, normal, nullptr)) {
        side = direction.CrossProduct(normal);
    }
}

void CourseMarker::AddPoints(float t) {
    Vector3 direction(0.0f, 0.0f, 0.0f);
    const Vector3 p = GetSpline()->GetPosition(t, &direction);
    // This is the side used when no ground is found: horizontal and square to the direction of
    // travel.
    Vector3 side = direction.CrossProduct(Vector3::Y_AXIS);
    Vector3 ground = p;
    FindGround(p, direction, ground, side);
    // The offset is added after the ground search, so it lifts the stripe above whichever surface
    // was found.
    ground.y += yOffset;
    side.Normalize();
    // Because side is normalised, the stripe is 2 × breadth wide, with even indices on the + side
    // and odd indices on the − side.
    polyStripe.push_back(ground + side * breadth);
    polyStripe.push_back(ground - side * breadth);
    if (!decoupleUvs) {
        return;
    }
    const float v = t * uvDensity;
    if (!useTriStrip) {
        polyStripeUvs.push_back(v);
        return;
    }
    // Along a strip the texture runs up and back down, mirrored every other repeat.
    const int whole = static_cast<int>(v);
    const float fraction = v - static_cast<float>(whole);
    polyStripeUvs.push_back(whole % 2 == 0 ? fraction : 1.0f - fraction);
}

float CourseMarker::CurrentDepthBias() const {
    if (ElementHooks::Instance()->DisciplineInPostGame()) {
        return POSTGAME_DEPTH_BIAS;
    }
    return depthBias;
}

void CourseMarker::Render() {
    // polyStripe grows in pairs, so fewer than three points means at most one sample and no
    // segment to draw.
    if (!isVisible || polyStripe.size() < 3) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The projection is pushed and popped so that elements drawn later get the usual projection
    // back.
    graphics->PushMatrix(MATRIXSTACK_PROJECTION);
    graphics->SetMatrix(DecalShader::BuildDepthBiasProj(CurrentDepthBias()), MATRIXSTACK_PROJECTION);
    graphics->ApplyMatrices();
    RenderStripe();
    graphics->PopMatrix(MATRIXSTACK_PROJECTION);
}

void CourseMarker::AddStripVertices(std::vector<TexturedVertex>& vertices) const {
    for (size_t i = 0; i < polyStripe.size(); ++i) {
        const bool even = i % 2 == 0;
        Vector2 uv;
        if (decoupleUvs) {
            uv = Vector2(even ? 1.0f : 0.0f, polyStripeUvs[i / 2]);
        } else {
            // Without decoupled UVs, v runs 0, 0, uvDensity, uvDensity, 0 and so on by pairs,
            // because bit 2 of i flips every second pair; the texture is therefore mirrored
            // between samples.
            uv = Vector2(even ? 0.0f : 1.0f, (i & 2) != 0 ? uvDensity : 0.0f);
        }
        vertices.push_back({polyStripe[i], uv});
    }
}

void CourseMarker::AddQuadVertices(std::vector<TexturedVertex>& vertices) const {
    // The quad count is the sample count minus one, so 18 points give 8 quads. Each quad goes
    // round the points 2k and 2k+1 of one sample and 2k+3 and 2k+2 of the next.
    const size_t quads = (polyStripe.size() - 2) / 2;
    for (size_t k = 0; k < quads; ++k) {
        const float a = decoupleUvs ? polyStripeUvs[k] : 0.0f;
        // Without decoupled UVs, each quad maps v from 0 to uvDensity by itself.
        const float b = decoupleUvs ? polyStripeUvs[k + 1] : uvDensity;
        vertices.push_back({polyStripe[2 * k], Vector2(1.0f, a)});
        vertices.push_back({polyStripe[2 * k + 1], Vector2(0.0f, a)});
        vertices.push_back({polyStripe[2 * k + 3], Vector2(0.0f, b)});
        vertices.push_back({polyStripe[2 * k + 2], Vector2(1.0f, b)});
    }
}

const std::vector<TexturedVertex>& CourseMarker::BuildStripeVertices() {
    stripeVertices.clear();
    // The quad count subtracts 2 from the size, so at least two points are needed.
    if (polyStripe.size() < 2) {
        return stripeVertices;
    }
    if (useTriStrip) {
        AddStripVertices(stripeVertices);
    } else {
        AddQuadVertices(stripeVertices);
    }
    return stripeVertices;
}

void CourseMarker::RenderStripe() {
    RenderStatesBuffer states;
    ModulatedStages::SetBlendedTexture(states, stripeTexture.Get(), 1);
    ModulatedStages::Set(states, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_COLOR);
    if (stripeTexture.Get() != nullptr) {
        GraphicsManager::Instance()->FlushRenderStates();
        TexturedVertices::Send(useTriStrip ? PRIMITIVETYPE_TRIANGLESTRIP : PRIMITIVETYPE_QUADS, BuildStripeVertices(),
                               color);
    }
    // The texture stages are set whether or not anything is drawn, and Reset undoes them in both
    // cases.
    states.Reset();
}

void CourseMarker::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("Texture", textureFile);
    serializer->Update("Breadth", &breadth);
    serializer->Update("Subdivs per segment", &subDivisionCount);
    serializer->Update("ZBias", &depthBias);
    serializer->Update("UvDensity", &uvDensity);
    serializer->Update("IsVisible", &isVisible);
    serializer->Update("yOffset", &yOffset);
    serializer->Update("mirroring", &useTriStrip);
    serializer->Update("decoupleUvs", &decoupleUvs);
    EditableSplineElement::Serialize(serializer, name);
    serializer->Update("BobsledMode", &bobSledMode);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    // An out-of-range count is replaced, which keeps the step division away from zero and the
    // number of samples bounded.
    if (subDivisionCount < 1 || subDivisionCount > MAX_SUBDIVISIONS) {
        Warning("Course marker subdivision count %d is outside 1 ... %d; the marker uses 4\n", subDivisionCount,
                MAX_SUBDIVISIONS);
        subDivisionCount = 4;
    }
    ClearStatus(STATUS_TRANSPARENT, true);
    // The stripe is resampled and the texture reloaded, because any setting or the file name may
    // have changed on reading.
    UpdatePolyStripe();
    stripeTexture.Load(textureFile.c_str());
}
