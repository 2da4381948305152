#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Util/String.h"

#include <vector>

class GrannyModel;

// The sky around the camera: a stack of model layers (sky sphere, cloud band, horizon) that
// stay centred on the eye, turn slowly about the vertical axis and rise or sink with the
// camera's height in the level, so that a low camera sees the horizon higher than one on a
// summit. The world owns the one dome, adds it to every level's cast as "Sky dome" so that the
// level's settings configure it, tells it the level's height range, updates it each frame and
// draws it before the level. The sky never writes depth: everything drawn after it covers it.
class SkyDome : public RenderObject {
public:
    static constexpr float DEFAULT_WANTED_RADIUS = 3000.0f;
    // Far more layers than a sky has: the bound of a count from a settings file.
    static constexpr int MAX_LAYERS = 64;

    struct Layer {
        Layer() = default;
        ~Layer();
        Layer(Layer&& other) noexcept;
        Layer& operator=(Layer&& other) noexcept;
        Layer(const Layer&) = delete;
        Layer& operator=(const Layer&) = delete;

        String modelName;
        // Vertical offsets with the camera at the top and at the bottom of the level.
        float upperOffset = -800.0f;
        float lowerOffset = -400.0f;
        bool visible = true;
        // Fixed turn about the vertical axis, radians.
        float rotation = 0.0f;
        // Kept for the editor; the layers are always centred on the eye.
        float positionFactor = 0.0f;
        // Owned; null without a model name or when the file did not load.
        GrannyModel* model = nullptr;
    };

    SkyDome();
    ~SkyDome() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // The vertical extent of the level (its first sector's box), which the layers' offsets are
    // blended over. Without one the layers keep their lower offsets.
    void SetHeightRange(float minY, float maxY);
    void ClearHeightRange();
    // Where the camera stands in the height range: 0 at or below the bottom, 1 at or above
    // the top. A flat range is a step at its height, so it never divides by zero.
    float GetHeightFactor(float cameraY) const;

    std::vector<Layer> layers;
    // Extent of the loaded layer models along X.
    float modelRadius = 0.0f;
    // Extent at which the sky is drawn.
    float wantedRadius = DEFAULT_WANTED_RADIUS;
    // Degrees per second the layers turn.
    float rotationSpeed = 0.0f;
    // Seconds of updates; the layers' turn is taken from it, so it only grows.
    float totalTime = 0.0f;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_TEXTURE;

    // The sky is drawn in the scene's fog (its technique keeps the fog on) and a visible layer
    // lies farther than depth along the view wherever the view looks (within 60 degrees of its
    // axis): wholly fogged from there on, it is the fog colour behind whatever the fog hides.
    bool FoggedPast(float depth) const;

private:
    void SerializeLayers(Serializer* serializer);
    // Reloads the models whose names changed and measures the layers again when any did.
    void ReloadModels(const std::vector<String>& namesBefore);
    void UpdateModelRadius();
    // The uniform scale that brings the models to the wanted extent; 1 while no model has an
    // extent (no model, or flat ones), rather than a division by zero.
    float GetModelScale() const;
    float GetCameraHeightFactor() const;

    bool hasHeightRange = false;
    float heightMin = 0.0f;
    float heightMax = 0.0f;
};
