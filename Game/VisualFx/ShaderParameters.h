#pragma once
#include "Library/Serialization/Parameters.h"

// How the game's shaders take their tunables from a parameter table: a named parameter gives
// its value as the running game reads it (the dynamic value in dynamic mode, else the start
// value); a name the table lacks leaves the field as it was.
class ShaderParameters {
public:
    template <typename T>
    static void Read(const Parameters& parameters, const char* name, T& field) {
        const int id = parameters.FindParameterByName(name);
        if (id >= 0) {
            field = parameters.GetValue<T>(id);
        }
    }

    // For enumerations kept as integers in the table.
    template <typename Enum>
    static void ReadEnum(const Parameters& parameters, const char* name, Enum& field) {
        int value = int(field);
        Read(parameters, name, value);
        field = static_cast<Enum>(value);
    }
};
