#pragma once
#include "Game/GameElements/HeldTexture.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/GameElements/GameElementPointer.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/String.h"

#include <vector>

class Mesh;

// A path that carries other placed elements along its spline, each at its own offset, and
// may show itself as a textured tube. The carried elements are found by name once they
// exist; from then on the path, not the container, places and draws them (nobody updates
// them). A carried element that is destroyed is let go of.
class ObjectPath : public EditableSplineElement {
public:
    static constexpr const char* CLASS_NAME = "ObjectPath";
    // A settings file names its own element count; more than this are not believed.
    static constexpr int MAX_ELEMENT_COUNT = 1024;
    // The tube's vertices are numbered with 16 bits.
    static constexpr int MAX_TUBE_VERTICES = 65536;
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;

    struct Element {
        String gameElementName;
        // Found from the name; not owned.
        GameElementPointer gameElement;
        float splinePos = 0.0f;
        bool useSplineDirection = true;
    };

    ObjectPath();
    ~ObjectPath() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // Finds the elements not found yet, places every found one and, when asked, draws it.
    void UpdatePosition(bool render);
    float CalcSplineTime(const Element& element) const;
    Mesh* GetSplineMesh() const { return splineMesh; }

    std::vector<Element> elements;
    float speedFactor = 1.0f;
    float currentTime = 0.0f;
    String splineTextureName;
    HeldTexture splineTexture;
    int segmentCount = 16;
    int angularSegmentCount = 16;
    float splineMeshRadius = 1.0f;
    Parameters techniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};

private:
    void SerializeElements(Serializer* serializer);
    // A new tube for the current spline, only with a texture and a sound segment count.
    void RebuildTube();
    // Takes the element over from the container the first time it is found.
    void Resolve(Element& element);

    Mesh* splineMesh = nullptr;
};
