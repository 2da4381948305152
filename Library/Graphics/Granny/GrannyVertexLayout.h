#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"
#include "Library/Graphics/3d/VertexDescriptor.h"

#include <memory>

// The conversion between the runtime's vertex layouts (member lists) and the engine's vertex
// descriptors, and the stripping of a stored layout down to what is drawn.
class GrannyVertexLayout {
public:
    // Each member up to the end record becomes one attribute, in member order. Usage by name:
    // "Position", "Normal", "Tangent", "Binormal" whole; "TextureCoordinates..." and
    // "DiffuseColor..." by prefix; anything else ATTRIBUTEUSAGE_NONE. A "~f<n>" in the name gives
    // the fixed-point fraction (a warning and 0 when no number follows).
    static void GetVertexDescriptor(const DataTypeDefinition* vertexType, VertexDescriptor& descriptor);
    // A member list of the descriptor's attributes, ended by a zero record; names with a
    // fraction are interned until the runtime's exit.
    static std::unique_ptr<DataTypeDefinition[]> CreateDataTypeDefinition(const VertexDescriptor& descriptor);
    // Every attribute except ATTRIBUTEUSAGE_NONE ones; unless deformer-friendly, a colour that is
    // not one packed 32-bit word becomes one.
    static void Strip(const VertexDescriptor& source, VertexDescriptor& target, bool deformerFriendly);
    // name, or "name~fNN" interned, for a fraction.
    static const char* UsageName(int frac, const char* name);
    // Forgets the interned names (the runtime's exit).
    static void ClearNames();
};
