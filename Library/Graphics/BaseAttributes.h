#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Serialization/Parameters.h"

class Technique;

// How something is drawn through the render queue: a technique type with its parameters, an
// opacity, and the key that groups batches sharing the same technique state (one integer
// compare a batch when the queue sorts).
class BaseAttributes : public Object {
public:
    static constexpr int PARAMETER_COUNT = 64;

    // Whether level geometry with these attributes is drawn at all.
    enum VisibilityFlag {
        VF_VISIBLE_ALWAYS = 0,
        VF_VISIBLE_NEVER = 1,
    };

    BaseAttributes();

    // The technique type and its parameters ("TechniqueType" and the parameters' keys); no
    // section of its own. Then takes the type's technique and the grouping key anew.
    void Serialize(Serializer* serializer, const char* name) override;

    // Stores the type and takes the technique manager's technique of it (valid until the
    // manager's Exit).
    void SetTechnique(TechniqueManager::TechniqueType type);
    // (opacity x 256, truncated) XOR (type x 257) XOR the parameters' hash code.
    void UpdateHashKey();

    float opacity = 1.0f;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_NONE;
    Parameters parameters;
    u32 hashKey = 0;
    // The manager's; not owned.
    Technique* technique = nullptr;
};
