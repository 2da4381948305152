#pragma once
#include "Library/Debug/Debug.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/StringCalcHash.h"

#include <cstring>
#include <vector>

// Makes objects of a base T by class name. Each class that can be made by name registers,
// from a static initialiser in its own source file, a function that makes it and one that
// tells whether an object is one (see FactoryRegister). There is one factory per base:
// GameState, GameElement, Object, MenuItem, MenuEffect, MenuLogic and Technique.
//
// The factory is made on first use, so registration works whatever the order of static
// initialisation, and lives until exit. It sits with the objects at the bottom so that the
// engine's own classes (the menus' items and effects) register beside the program's.
template <typename T>
class GenericFactory {
public:
    using CreateFunction = T* (*)();
    using TypeEqualsFunction = bool (*)(T*);

    static GenericFactory* Instance() {
        static GenericFactory instance;
        return &instance;
    }

    // The name must stay valid for the factory's life: the class-name literal of the
    // registering file. A name registered twice keeps its first functions.
    void Register(const char* className, CreateFunction create, TypeEqualsFunction typeEquals) {
        if (className == nullptr || create == nullptr) {
            return;
        }
        if (classes.Contains(className)) {
            Warning("Factory: class [%s] registered twice\n", className);
            return;
        }
        if (classes.GetSize() >= CLASS_SLOTS) {
            Error("Factory: no room to register [%s]\n", className);
            return;
        }
        classes.Add(className, Entry{create, typeEquals});
        classNames.push_back(className);
    }

    // The functions a name is registered with; null ones where it is not registered.
    struct Entry {
        CreateFunction create = nullptr;
        TypeEqualsFunction typeEquals = nullptr;
    };

    // Puts the functions in the name's place, whatever held it, and gives back what did (null
    // ones where nothing did); null functions remove the name. Which classes register depends on
    // which of a program's object files the linker takes in, and batched builds group them
    // otherwise than single ones: a test's stand-in made under a class's name must take the
    // place whether or not the class came along, and give it back after.
    Entry Swap(const char* className, const Entry& entry) {
        if (className == nullptr) {
            return {};
        }
        Entry* const held = classes.Get(className);
        const Entry previous = held != nullptr ? *held : Entry{};
        if (held != nullptr && entry.create != nullptr) {
            *held = entry;
        } else if (held != nullptr) {
            Unregister(className);
        } else {
            Register(className, entry.create, entry.typeEquals);
        }
        return previous;
    }

    // The registered class names, in the order of registration.
    const std::vector<const char*>& GetClassNames() const { return classNames; }

    // A new object of the class, or null when the class is not registered (reported when
    // errorOnFail).
    T* Create(const char* className, bool errorOnFail) const {
        const Entry* entry = classes.Get(className);
        if (entry == nullptr) {
            if (errorOnFail) {
                Error("Factory: could not create: [%s]", className ? className : "");
            }
            return nullptr;
        }
        return entry->create();
    }

    bool IsRegistered(const char* className) const { return classes.Contains(className); }

    // Whether the object is of the registered class; false for an unknown class.
    bool IsOfType(const char* className, T* object) const {
        const Entry* entry = classes.Get(className);
        return entry != nullptr && entry->typeEquals != nullptr && entry->typeEquals(object);
    }

private:
    void Unregister(const char* className) {
        classes.Remove(className);
        std::erase_if(classNames, [className](const char* name) { return std::strcmp(name, className) == 0; });
    }

    static constexpr u32 CLASS_SLOTS = 128;

    GenericFactory() : classes(CLASS_SLOTS) {}
    GenericFactory(const GenericFactory&) = delete;
    GenericFactory& operator=(const GenericFactory&) = delete;

    HashTable<const char*, Entry, StringCalcHash> classes;
    std::vector<const char*> classNames;
};
