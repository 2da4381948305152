#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

class Gr2File;

// Prints what a model file holds: its magic value and header, each section's record, the root
// type's members, and the object tree member by member (numbers, texts, references followed
// once, arrays, variants with the encoding and knot count of curves). The file is read by the
// game's own reader, so a damaged file shows its header and sections, then the reader's refusal.
class Gr2Inspector {
public:
    explicit Gr2Inspector(std::ostream& out) : out(out) {}

    // Elements of an array shown before the rest is summed up; 0 shows all.
    void SetElementLimit(int limit) { elementLimit = limit; }
    // False when the file is refused (its header and sections are still printed when readable).
    bool Print(const std::vector<std::uint8_t>& bytes);

private:
    void PrintSections(const Gr2File& file);
    void PrintType(const DataTypeDefinition* type, int depth);
    void PrintObject(const DataTypeDefinition* type, const std::uint8_t* object, int depth);
    void PrintMember(const DataTypeDefinition& member, const std::uint8_t* data, int depth);
    void PrintArray(const DataTypeDefinition* type, std::int32_t count, const std::uint8_t* items, int depth);
    void PrintReference(const DataTypeDefinition* type, const std::uint8_t* object, int depth);
    void PrintScalars(const DataTypeDefinition& member, const std::uint8_t* data);
    bool PrintCurve(const std::uint8_t* variant);
    void Indent(int depth);

    std::ostream& out;
    int elementLimit = 8;
    std::set<std::pair<const void*, const void*>> seen;
};
