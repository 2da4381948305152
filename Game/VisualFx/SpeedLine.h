#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class GrannyModel;

// Streaks in front of the camera that show speed: up to two line models, the base lines and
// the boost lines, held at a fixed place in camera space and turned towards a look-at point.
// Their texture scrolls and their alpha rises with the rider's speed. The boost lines only
// ever draw on top of the base lines: without a base model nothing is drawn.
class SpeedLine : public RenderObject {
public:
    static constexpr unsigned int INSTANCE_COUNT = 2;

    struct SpeedLineSettings {
        String modelName;
        Vector3 offset;
        float baseAlpha = 1.0f;
        float minSpeed = 0.0f;
        float maxSpeed = 0.0f;
        float minTextureSpeed = 0.0f;
        float maxTextureSpeed = 0.0f;
        float minAlpha = 0.0f;
        float maxAlpha = 0.0f;
        GrannyModel* model = nullptr;  // owned
        Matrix4 textureMatrix;
        Vector3 lookAtPosition;
    };

    SpeedLine();
    ~SpeedLine() override;
    SpeedLine(const SpeedLine&) = delete;
    SpeedLine& operator=(const SpeedLine&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    void SetBaseAlpha(float alpha, unsigned int idx);
    void UpdateAtLookPosition(Vector3 lookAtPosition);
    // Loads the models that have names; Destroy deletes them.
    void Create();
    void Destroy();
    // The alpha an instance draws with at the current speed.
    float Alpha(unsigned int idx) const;
    void SetRenderStates(RenderStatesBuffer& states, unsigned int idx) const;

    float speed = 0.0f;
    SpeedLineSettings instances[INSTANCE_COUNT];

private:
    void SerializeInstance(Serializer* serializer, const char* section, const char* name, const char* offsetKey,
                           SpeedLineSettings& settings);
};
