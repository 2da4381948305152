#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"
#include "Library/Util/String.h"

class GrannyModel;

// The world position of a random vertex of a model: every mesh equally likely, then every
// vertex of it. Without a model, or with one without meshes, the origin. The character name
// is kept for the settings file; the owner that finds the element sets the model.
class MeshEmitter : public VectorEmitter {
public:
    explicit MeshEmitter(GrannyModel* model_ = nullptr) : model(model_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 Create() override;
    void Refresh(VectorEmitter* other) override;

    String characterName;
    GrannyModel* model;  // borrowed
};
