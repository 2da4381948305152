// The classes the tests of this folder create by name, registered as the game's classes are:
// by static objects, before main.

#include "CastTestSupport.h"
#include "DualClasses.h"

#include "Library/Base/FactoryRegister.h"
#include "Tests/Support/TunableTestObject.h"

namespace {

const FactoryRegister<Object, CountedObject> countedObjectRegister("CountedObject");
const FactoryRegister<GameElement, CountedElement> countedElementRegister("CountedElement");
const FactoryRegister<Object, TunableTestObject> tunableRegister("TunableTestObject");
// One class name in both factories, for two different classes.
const FactoryRegister<Object, DualObject> dualObjectRegister("Dual");
const FactoryRegister<GameElement, DualElement> dualElementRegister("Dual");

}  // namespace
