#include "Library/Main/ProgramElements.h"

#include "Library/GameElements/CameraElement.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Main/FactoryRegister.h"

namespace {

template <typename T>
void RegisterElement(const char* className) {
    using Entry = FactoryRegister<GameElement, T>;
    GenericFactory<GameElement>* const factory = GenericFactory<GameElement>::Instance();
    if (!factory->IsRegistered(className)) {
        factory->Register(className, &Entry::CreateInstance, &Entry::TypeEquals);
    }
}

}  // namespace

void ProgramElements::Register() {
    RegisterElement<CameraElement>(CameraElement::CLASS_NAME);
    RegisterElement<EditableSplineElement>(EditableSplineElement::CLASS_NAME);
}
