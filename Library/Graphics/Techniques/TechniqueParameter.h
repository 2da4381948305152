#pragma once
#include "Library/Serialization/Parameters.h"

// How a technique reads one of its named parameters: when the set holds the name, the field
// takes the value the running game reads (the dynamic value in dynamic mode for a set that
// follows it, else the start value); a missing name leaves the field as it was.
class TechniqueParameter {
public:
    // The names that more than one technique reads.
    static constexpr const char* DOUBLE_SIDED = "doubleSided";
    static constexpr const char* USE_VERTEX_COLOR = "useVertexColor";
    static constexpr const char* LINEAR_SPEED = "LinearSpeed";

    template <typename T>
    static bool Read(const Parameters& parameters, const char* name, T& field) {
        const int id = parameters.FindParameterByName(name);
        if (id < 0) {
            return false;
        }
        field = parameters.GetValue<T>(id);
        return true;
    }
};
