/*
 * Registers the camera and editable-spline elements in the game-element factory under their class
 * names, each through RegisterOnce.
 */
#include "Library/Main/ProgramElements.h"

#include "Library/GameElements/CameraElement.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Base/FactoryRegister.h"

void ProgramElements::Register() {
    FactoryRegister<GameElement, CameraElement>::RegisterOnce(CameraElement::CLASS_NAME);
    FactoryRegister<GameElement, EditableSplineElement>::RegisterOnce(EditableSplineElement::CLASS_NAME);
}
