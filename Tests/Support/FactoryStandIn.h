#pragma once
#include "Library/Base/FactoryRegister.h"
#include "Library/Base/GenericFactory.h"

// A test's class made under another class's name for as long as it lives, in place of whatever
// the program registered there, which it puts back at its end. Registering only when the name is
// free leaves the real class in place wherever the linker happened to take it in.
//   const FactoryStandIn<GameState, RaceStandIn> race("SkiingState");
template <typename Base, typename T>
class FactoryStandIn {
public:
    explicit FactoryStandIn(const char* className)
        : name(className),
          held(GenericFactory<Base>::Instance()->Swap(
              className, {&FactoryRegister<Base, T>::CreateInstance, &FactoryRegister<Base, T>::TypeEquals})) {}
    ~FactoryStandIn() { GenericFactory<Base>::Instance()->Swap(name, held); }
    FactoryStandIn(const FactoryStandIn&) = delete;
    FactoryStandIn& operator=(const FactoryStandIn&) = delete;

private:
    const char* name;
    typename GenericFactory<Base>::Entry held;
};
