#include "Game/GameElements/CourseElements.h"

#include "Game/GameElements/AnimatedProp.h"
#include "Game/GameElements/Prop.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Main/FactoryRegister.h"

namespace {

template <typename T>
void RegisterElement() {
    using Entry = FactoryRegister<GameElement, T>;
    GenericFactory<GameElement>* const factory = GenericFactory<GameElement>::Instance();
    if (!factory->IsRegistered(T::CLASS_NAME)) {
        factory->Register(T::CLASS_NAME, &Entry::CreateInstance, &Entry::TypeEquals);
    }
}

} // namespace

void CourseElements::Register() {
    RegisterElement<Prop>();
    RegisterElement<AnimatedProp>();
}
