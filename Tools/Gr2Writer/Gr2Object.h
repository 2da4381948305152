#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Gr2Object;
using Gr2ObjectPtr = std::shared_ptr<Gr2Object>;

// The value of one member of an object to be written. Which fields count follows from the
// member's kind: numbers for scalars (one per array element; a transform takes its flags and
// 16 floats, an array of a one-number type one number per element), text for a string, object
// for a reference, an inline member or a variant, objects for arrays; variantType for the
// variant kinds.
struct Gr2Value {
    std::vector<double> numbers;
    std::optional<std::string> text;
    Gr2ObjectPtr object;
    std::vector<Gr2ObjectPtr> objects;
    const DataTypeDefinition* variantType = nullptr;
};

// An object to be written: its type and its members' values by name; members without a value
// are written as zero (a transform as the identity). The same object referenced twice is
// written once. section chooses the section it goes into.
struct Gr2Object {
    explicit Gr2Object(const DataTypeDefinition* type, int section = 0) : type(type), section(section) {}

    const DataTypeDefinition* type;
    int section;
    std::map<std::string, Gr2Value> members;

    Gr2Object& Number(const std::string& name, double value) { return Numbers(name, {value}); }
    Gr2Object& Numbers(const std::string& name, std::vector<double> values) {
        members[name].numbers = std::move(values);
        return *this;
    }
    Gr2Object& Text(const std::string& name, std::string text) {
        members[name].text = std::move(text);
        return *this;
    }
    Gr2Object& Reference(const std::string& name, Gr2ObjectPtr object) {
        members[name].object = std::move(object);
        return *this;
    }
    Gr2Object& Array(const std::string& name, std::vector<Gr2ObjectPtr> objects) {
        members[name].objects = std::move(objects);
        return *this;
    }
    // A variant: the object with its own type.
    Gr2Object& VariantOf(const std::string& name, Gr2ObjectPtr object) {
        members[name].variantType = object->type;
        members[name].object = std::move(object);
        return *this;
    }
    Gr2Object& VariantArray(const std::string& name, const DataTypeDefinition* type, std::vector<Gr2ObjectPtr> objects) {
        members[name].variantType = type;
        members[name].objects = std::move(objects);
        return *this;
    }

    static Gr2ObjectPtr Make(const DataTypeDefinition* type, int section = 0) {
        return std::make_shared<Gr2Object>(type, section);
    }
};
