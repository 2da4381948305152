/*
 * Carries named elements along the spline and can draw the spline as a textured tube. Each element
 * is looked up in the container by name until it is found, and is then flagged so the container
 * neither updates nor renders it. UpdatePosition places every found element at its own offset on
 * each Update and each Render, and draws only during Render. Reading settings reloads the texture
 * when its name changed and then rebuilds the tube.
 */
#include "Game/GameElements/ObjectPath.h"

#include "Game/GameElements/SplineCarrier.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>
#include <cstdio>

using RS = RenderStates;

ObjectPath::ObjectPath() {
    SetStatus(STATUS_SELF_CULLING, true);
}

ObjectPath::~ObjectPath() {
    delete splineMesh;
}

// All elements share the clock and the speed and add their own splinePos, so elements 0.25 apart
// stay a quarter of the spline apart as fmod wraps them.
float ObjectPath::CalcSplineTime(const Element& element) const {
    return std::fmod(currentTime * speedFactor + element.splinePos, 1.0f);
}

void ObjectPath::Resolve(Element& element) {
    // A held element is not searched for again and an unnamed one never is; a failed lookup is
    // retried on the next call.
    if (element.gameElementName.IsEmpty() || element.gameElement.Get() != nullptr) {
        return;
    }
    GameElement* const found = GameElementContainer::Instance()->Find(element.gameElementName.c_str());
    if (found != nullptr) {
        found->SetStatus(STATUS_NO_UPDATE | STATUS_NO_RENDER, true);
        element.gameElement.Set(found);
    }
}

void ObjectPath::UpdatePosition(bool render) {
    for (Element& element : elements) {
        Resolve(element);
        GameElement* const carried = element.gameElement.Get();
        if (carried == nullptr) {
            continue;
        }
        SplineCarrier::Place(*carried, *GetSpline(), CalcSplineTime(element), element.useSplineDirection);
        // Only the call from Render draws; the carried element's own Update is not called here.
        if (render) {
            carried->Render();
        }
    }
}

void ObjectPath::Update(float deltaTime) {
    currentTime += deltaTime;
    UpdatePosition(false);
}

void ObjectPath::Render() {
    UpdatePosition(true);
    if (splineMesh == nullptr) {
        return;
    }
    RenderStatesBuffer states;
    states.Set(RS::TEXTURE, splineTexture.Get(), 0);
    GraphicsManager::Instance()->FlushRenderStates();
    DisciplineHelper::TechniqueRender(splineMesh, TechniqueManager::TT_TEXTURE, techniqueParameters, 1.0f);
    states.Reset();
}

void ObjectPath::RebuildTube() {
    // Deleting first means every early return below leaves no tube, and Render then skips drawing
    // it.
    delete splineMesh;
    splineMesh = nullptr;
    if (splineTexture.Get() == nullptr) {
        return;
    }
    // A count of zero would divide the tube by zero, and too many rings overflow its 16-bit
    // vertex numbers.
    const long long vertices = (static_cast<long long>(segmentCount) + 1) * (static_cast<long long>(angularSegmentCount) + 1);
    if (segmentCount < 1 || angularSegmentCount < 1 || vertices > MAX_TUBE_VERTICES) {
        Warning("Object path tube of %d x %d segments cannot be built; the path is drawn without it\n", segmentCount,
                angularSegmentCount);
        return;
    }
    splineMesh = MeshGenerator::Instance()->CreateSplineMesh(GetSpline(), splineMeshRadius, segmentCount,
                                                             angularSegmentCount);
}

void ObjectPath::SerializeElements(Serializer* serializer) {
    int count = static_cast<int>(elements.size());
    serializer->Update("ElementCount", &count);
    // Only a count that was read is checked. One outside 0 to MAX_ELEMENT_COUNT becomes the
    // current size, so the keys below are read into the existing elements.
    if (serializer->IsReading() && (count < 0 || count > MAX_ELEMENT_COUNT)) {
        Warning("Object path element count %d is outside 0 ... %d; the path keeps its %d elements\n", count,
                MAX_ELEMENT_COUNT, static_cast<int>(elements.size()));
        count = static_cast<int>(elements.size());
    }
    // A new count starts a new list: names and offsets of the old one mean nothing any more.
    const bool changed = count != static_cast<int>(elements.size());
    if (changed) {
        // Growing or shrinking replaces every element with a default one, so held elements are
        // dropped and must be found again by name.
        elements = std::vector<Element>(static_cast<size_t>(count));
    }
    serializer->Hint("filename", "");
    serializer->Update("SplineTexture", splineTextureName);
    serializer->Update("SegmentCount", &segmentCount);
    serializer->Update("AngularSegmentCount", &angularSegmentCount);
    serializer->Update("SplineMeshRadius", &splineMeshRadius);
    if (changed) {
        serializer->Hint("changed", "");
    }
    char key[40];
    for (size_t i = 0; i < elements.size(); ++i) {
        Element& element = elements[i];
        const int number = static_cast<int>(i) + 1;
        // Keys count from 1, so the first element's keys are GameElementName1, SplinePos1 and
        // UseSplineDirection1.
        std::snprintf(key, sizeof(key), "GameElementName%d", number);
        serializer->Update(key, element.gameElementName);
        std::snprintf(key, sizeof(key), "SplinePos%d", number);
        serializer->Update(key, &element.splinePos);
        std::snprintf(key, sizeof(key), "UseSplineDirection%d", number);
        serializer->Update(key, &element.useSplineDirection);
    }
}

void ObjectPath::Serialize(Serializer* serializer, const char* name) {
    // The name is copied before reading so the texture is reloaded only when the name read differs
    // from it.
    const String previousTexture = splineTextureName;
    serializer->Section(CLASS_NAME, name);
    EditableSplineElement::Serialize(serializer, name);
    serializer->Update("SpeedFactor", &speedFactor);
    SerializeElements(serializer);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    if (!(splineTextureName == previousTexture)) {
        splineTexture.Load(splineTextureName.c_str());
    }
    // The tube is rebuilt on every read, since the spline, the radius or the segment counts may
    // change without the texture changing.
    RebuildTube();
}
