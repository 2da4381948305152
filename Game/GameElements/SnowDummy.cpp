#include "Game/GameElements/SnowDummy.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Serialization/Serializer.h"

void SnowDummy::Register() {
    FactoryRegister<GameElement, SnowDummy>::RegisterOnce(CLASS_NAME);
}

SnowDummy::~SnowDummy() = default;

void SnowDummy::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    if (!serializer->IsSerializingToDisk()) {
        // The editor shows two ticks that spell the request; what is ticked is thrown away.
        bool ignored = false;
        serializer->Update("DELETE ME", &ignored);
        serializer->Update("PLEASE", &ignored);
    }
    serializer->SectionEnd();
}

void SnowDummy::Update(float) {}

void SnowDummy::Render() {}
