#pragma once
#include "Game/GameElements/HeldTexture.h"
#include "Game/GameElements/TexturedVertices.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <vector>

// A painted line on the snow: a textured stripe of constant width that follows the spline a
// little above the ground, drawn with a depth bias so that it does not flicker against it. In
// bobsled mode it lies on the inside of the ice channel around the track's centre line.
class CourseMarker : public EditableSplineElement {
public:
    static constexpr const char* CLASS_NAME = "CourseMarker";
    static constexpr int PRIORITY = 2;
    // After the race the stripe hugs the ground more tightly, so the replay cameras close to
    // the snow do not see it float.
    static constexpr float POSTGAME_DEPTH_BIAS = 0.001f;
    // A settings file names its own subdivision count; more than this are not believed.
    static constexpr int MAX_SUBDIVISIONS = 256;

    CourseMarker();
    ~CourseMarker() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Render() override;
    int GetPriority() const override { return PRIORITY; }
    void SetSubPosition(const Vector3& position, unsigned int index) override;
    void SetSubRotation(const Quaternion& rotation, unsigned int index) override;
    void SetSubScale(const Vector3& scale, unsigned int index) override;

    // Samples the spline anew: subDivisionCount samples per segment and one at the end.
    void UpdatePolyStripe();
    // Appends the two stripe vertices of the sample at t.
    void AddPoints(float t);
    // The bias the stripe is drawn with now.
    float CurrentDepthBias() const;
    // What RenderStripe sends: the strip, or the quads, with their texture coordinates. Built in
    // the marker's own buffer, which keeps its storage from frame to frame.
    const std::vector<TexturedVertex>& BuildStripeVertices();
    void RenderStripe();

    Color color = Color::WHITE;
    HeldTexture stripeTexture;
    std::vector<Vector3> polyStripe;
    std::vector<float> polyStripeUvs;
    std::vector<TexturedVertex> stripeVertices;
    String textureFile = "<CP>\\Misc\\<TP>\\skiing_coursemarker.tga";
    float breadth = 0.2f;
    int subDivisionCount = 4;
    float depthBias = 0.01f;
    float uvDensity = 4.0f;
    bool isVisible = true;
    float yOffset = 0.1f;
    bool bobSledMode = false;
    bool decoupleUvs = false;
    bool useTriStrip = true;
    // The track's centre line in bobsled mode; set by its owner, not owned.
    EditableSplineElement* parentSpline = nullptr;

private:
    // The ground under p and the stripe's side direction there (not yet normalised).
    void FindGround(const Vector3& p, const Vector3& direction, Vector3& ground, Vector3& side) const;
    void AddStripVertices(std::vector<TexturedVertex>& vertices) const;
    void AddQuadVertices(std::vector<TexturedVertex>& vertices) const;
};
