#include "Game/GameElements/SkyDome.h"

#include "Library/Serialization/Serializer.h"

SkyDome::~SkyDome() = default;

void SkyDome::Serialize(Serializer* serializer, const char* name) {
    RenderObject::Serialize(serializer, name);
    serializer->Section("SkyDome", name);
    serializer->Update("RotationSpeed", &rotationSpeed);
    serializer->SectionEnd();
}

void SkyDome::Update(float deltaTime) {
    totalTime += deltaTime;
}

void SkyDome::Render() {}
