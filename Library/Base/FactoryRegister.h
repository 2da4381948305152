#pragma once
#include "Library/Base/GenericFactory.h"

// The two functions a class T gives the factory of its base: one that makes a T with its
// default constructor, one that tells whether an object of the base is a T.
//
// Constructing one registers T; a registering source file holds one as a static object:
//   static FactoryRegister<GameElement, Prop> propRegister("Prop");
// A class made as several bases holds one per base.
template <typename Base, typename T>
class FactoryRegister {
public:
    explicit FactoryRegister(const char* className) {
        GenericFactory<Base>::Instance()->Register(className, &CreateInstance, &TypeEquals);
    }

    // Registers T unless its class name is taken already, so that a registration step may run
    // more than once (each test, each program start).
    static void RegisterOnce(const char* className) {
        GenericFactory<Base>* const factory = GenericFactory<Base>::Instance();
        if (!factory->IsRegistered(className)) {
            factory->Register(className, &CreateInstance, &TypeEquals);
        }
    }

    static Base* CreateInstance() { return new T(); }
    static bool TypeEquals(Base* object) { return dynamic_cast<T*>(object) != nullptr; }
};
