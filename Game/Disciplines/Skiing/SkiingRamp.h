#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/String.h"

class GrannyModel;
class StaticTriangleMesh;

// A ramp placed on the slope: a model and a collision mesh that joins the terrain, so the
// riders' terrain queries run up it. It sits on the terrain under its position, raised by its
// offset.
class SkiingRamp : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "SkiingRamp";
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;

    SkiingRamp();
    ~SkiingRamp() override;

    static void Register();
    // The platform's collision file of a model file: ".gr2" becomes ".colbin" (any case), then
    // "<CP>" becomes "<PP>".
    static String CollisionFileOf(const String& fileName);

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void UpdateModelMatrices() override;
    void Render() override;

    // Loads what the names name and puts the collision mesh into the collision world; Destroy
    // takes it out again and deletes both.
    void Create();
    void Destroy();

    StaticTriangleMesh* GetCollision() const { return collision; }

    String modelName;
    String collName;
    GrannyModel* model = nullptr;
    StaticTriangleMesh* collision = nullptr;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_TEXTURE;
    Parameters techniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};
    // Height above the terrain.
    float offset = 0.0f;
    // Kept with the settings; the riders' jumps do not read it.
    float jumpFactor = 1.0f;

private:
    void ComputeBoundingSphere();

    // The file the ramp was placed by, named when the placement misses the terrain.
    String source;
};
