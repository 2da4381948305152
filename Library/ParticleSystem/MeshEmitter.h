#pragma once
#include "Library/ParticleSystem/VectorEmitter.h"
#include "Library/Util/String.h"

class GrannyModel;

// The world position of a random vertex of a model: every mesh equally likely, then every
// vertex of it. Without a model, or with one without meshes, the origin. An emitter given no
// model draws from that of the game element its character name names, looked up again at
// every draw: the element may come and go, so its model is never kept.
class MeshEmitter : public VectorEmitter {
public:
    // The model of the game element of a name, or null. The game elements sit above the
    // emitters and install it while their container lives; none installed finds nothing.
    using ModelFinder = GrannyModel* (*)(const char* elementName);
    static void SetModelFinder(ModelFinder finder) { modelFinder = finder; }
    // What the installed finder answers for a name; null without one.
    static GrannyModel* FindModel(const char* elementName) {
        return modelFinder != nullptr ? modelFinder(elementName) : nullptr;
    }

    explicit MeshEmitter(GrannyModel* model_ = nullptr) : model(model_) {}

    void Serialize(Serializer* serializer, const char* name) override;
    Vector3 Create() override;
    void Refresh(VectorEmitter* other) override;

    String characterName;
    GrannyModel* model;  // borrowed

private:
    // The model of this draw: the emitter's own, else the named element's.
    GrannyModel* DrawnModel() const;

    static inline ModelFinder modelFinder = nullptr;
};
