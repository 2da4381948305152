#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Box.h"
#include "Library/Math/Vector3.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/String.h"

class GrannyModel;

// A section of the biathlon course, placed in the level: a volume that tells the skier what
// comes (even, downhill, uphill, a range, a sprint), with a marker model at either end of its
// line, an optional message and voice-over on entering.
class BiathlonTrigger : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "BiathlonTrigger";
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;

    enum Type : int {
        TYPE_EVEN = 0,
        TYPE_DOWNHILL = 1,
        TYPE_UPHILL = 2,
        TYPE_SHOOTING = 3,
        TYPE_SPRINT = 4,
        TYPE_COUNT = 5,
    };

    BiathlonTrigger();
    ~BiathlonTrigger() override;
    // The factory creates the level's sections by class name; a second call changes nothing.
    static void Register();

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    void SetScale(const Vector3& newScale);
    const Vector3& GetScale() const { return scale; }
    bool Contains(const Vector3& point) const { return box.IsInside(point); }
    // The markers (none without a model file); Destroy deletes them.
    void Create();
    void Destroy();
    // The volume follows the element; the markers stand at the ends of its line.
    void UpdateModelMatrices() override;

    GrannyModel* modelLeft = nullptr;
    GrannyModel* modelRight = nullptr;
    String modelName;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_TEXTURE;
    Parameters techniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};
    Type type = TYPE_EVEN;
    int param = 0;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Box box;
    int msgId = -1;
    String voiceOver;

private:
    void PlaceMarker(GrannyModel* marker, float side) const;
    void CalculateBoundingVolumes();
};
