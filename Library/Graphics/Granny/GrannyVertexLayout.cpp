/*
 * Translates between stored vertex member lists and engine vertex descriptors. Going in, member
 * names pick the usage, member type codes pick the attribute type, and a "~f<n>" suffix carries a
 * fixed-point fraction. Going back, names that carry a fraction are built and kept in a
 * process-wide set, so the pointers placed into member records stay valid until ClearNames empties
 * it. Strip works on descriptors alone, dropping unused attributes and repacking colours.
 */
#include "Library/Graphics/Granny/GrannyVertexLayout.h"

#include "Library/Debug/Debug.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// Built on first use and shared by every call; set nodes never move when others are inserted, so
// each returned c_str stays valid until ClearNames.
std::set<std::string>& InternedNames() {
    static std::set<std::string> names;
    return names;
}

AttributeUsage UsageOf(const char* name) {
    if (name == nullptr) {
        return ATTRIBUTEUSAGE_NONE;
    }
    if (std::strcmp(name, "Position") == 0) {
        return ATTRIBUTEUSAGE_POSITION;
    }
    if (std::strcmp(name, "Normal") == 0) {
        return ATTRIBUTEUSAGE_NORMAL;
    }
    if (std::strcmp(name, "Tangent") == 0) {
        return ATTRIBUTEUSAGE_TANGENT;
    }
    if (std::strcmp(name, "Binormal") == 0) {
        return ATTRIBUTEUSAGE_BINORMAL;
    }
    // 18 is the length of "TextureCoordinates" and 12 the length of "DiffuseColor", so numbered
    // and suffixed names such as "TextureCoordinates1~f08" match here, while the four names above
    // must match whole.
    if (std::strncmp(name, "TextureCoordinates", 18) == 0) {
        return ATTRIBUTEUSAGE_TEXTURE;
    }
    if (std::strncmp(name, "DiffuseColor", 12) == 0) {
        return ATTRIBUTEUSAGE_COLOR;
    }
    return ATTRIBUTEUSAGE_NONE;
}

// Any code not listed, UInt8Member included, becomes U8; NormalUInt16Member also reads as U16, so
// converting back yields UInt16Member.
AttributeType TypeOf(u32 member) {
    switch (member) {
        case Real32Member:
            return ATTRIBUTETYPE_FLOAT;
        case Int8Member:
            return ATTRIBUTETYPE_S8;
        case Int16Member:
            return ATTRIBUTETYPE_S16;
        case UInt16Member:
        case NormalUInt16Member:
            return ATTRIBUTETYPE_U16;
        case Int32Member:
            return ATTRIBUTETYPE_S32;
        case UInt32Member:
            return ATTRIBUTETYPE_U32;
        default:
            return ATTRIBUTETYPE_U8;
    }
}

u32 MemberOf(AttributeType type) {
    switch (type) {
        case ATTRIBUTETYPE_FLOAT:
            return Real32Member;
        case ATTRIBUTETYPE_S8:
            return Int8Member;
        case ATTRIBUTETYPE_U16:
            return UInt16Member;
        case ATTRIBUTETYPE_S16:
            return Int16Member;
        case ATTRIBUTETYPE_U32:
            return UInt32Member;
        case ATTRIBUTETYPE_S32:
            return Int32Member;
        default:
            return UInt8Member;
    }
}

// For "Normal~f08" sscanf reads 8 from the text after the marker; a name without "~f" has fraction
// 0.
int FractionOf(const char* name) {
    const char* mark = name != nullptr ? std::strstr(name, "~f") : nullptr;
    if (mark == nullptr) {
        return 0;
    }
    int frac = 0;
    if (std::sscanf(mark + 2, "%d", &frac) != 1) {
        Warning("Error parsing fraction info from '%s'!\n", name);
        return 0;
    }
    return frac;
}

}  // namespace

void GrannyVertexLayout::GetVertexDescriptor(const DataTypeDefinition* vertexType, VertexDescriptor& descriptor) {
    descriptor.Reset();
    // A null list leaves the descriptor empty after Reset; every attribute goes to buffer 0, and
    // an ArrayWidth of 0 counts as one component.
    for (const DataTypeDefinition* m = vertexType; m != nullptr && m->Type != EndMember; ++m) {
        const DataTypeDefinition record = *m;
        descriptor.Add(UsageOf(record.Name), TypeOf(record.Type), record.ArrayWidth > 0 ? record.ArrayWidth : 1,
                       FractionOf(record.Name), 0);
    }
}

const char* GrannyVertexLayout::UsageName(int frac, const char* name) {
    if (frac == 0 || name == nullptr) {
        return name;
    }
    char text[64];
    // %02d pads to two digits, so fraction 8 on "Normal" gives "Normal~f08"; text longer than 63
    // characters is cut off.
    std::snprintf(text, sizeof(text), "%s~f%02d", name, frac);
    // A repeated name finds the existing set entry, so the same pointer comes back each time.
    return InternedNames().insert(text).first->c_str();
}

void GrannyVertexLayout::ClearNames() { InternedNames().clear(); }

std::unique_ptr<DataTypeDefinition[]> GrannyVertexLayout::CreateDataTypeDefinition(const VertexDescriptor& descriptor) {
    static const char* const textures[] = {"TextureCoordinates0", "TextureCoordinates1", "TextureCoordinates2",
                                           "TextureCoordinates3"};
    static const char* const colours[] = {"DiffuseColor0", "DiffuseColor1"};
    const int count = descriptor.GetDescriptionCount();
    // One record more than there are attributes.
    std::unique_ptr<DataTypeDefinition[]> members(new DataTypeDefinition[static_cast<unsigned>(count) + 1]);
    // Texture and colour names are handed out in attribute order: the first texture attribute gets
    // TextureCoordinates0, while a fifth texture or a third colour gets a null name.
    int textureIndex = 0;
    int colourIndex = 0;
    for (int i = 0; i < count; ++i) {
        const AttributeDescription& d = descriptor.GetDescription(i);
        DataTypeDefinition& m = members[static_cast<unsigned>(i)];
        m.Type = MemberOf(d.type);
        m.ArrayWidth = d.components;
        // The fraction is kept both here and in the name suffix that UsageName adds.
        m.Extra[0] = d.frac;
        const char* name = nullptr;
        switch (d.usage) {
            case ATTRIBUTEUSAGE_POSITION:
                name = "Position";
                break;
            case ATTRIBUTEUSAGE_NORMAL:
                name = "Normal";
                break;
            case ATTRIBUTEUSAGE_TANGENT:
                name = "Tangent";
                break;
            case ATTRIBUTEUSAGE_BINORMAL:
                name = "Binormal";
                break;
            case ATTRIBUTEUSAGE_TEXTURE:
                name = textureIndex < 4 ? textures[textureIndex++] : nullptr;
                break;
            case ATTRIBUTEUSAGE_COLOR:
                name = colourIndex < 2 ? colours[colourIndex++] : nullptr;
                break;
            default:
                break;
        }
        m.Name = UsageName(d.frac, name);
    }
    return members;
}

void GrannyVertexLayout::Strip(const VertexDescriptor& source, VertexDescriptor& target, bool deformerFriendly) {
    // Built in a local and assigned at the end, so source and target may be the same descriptor.
    VertexDescriptor result;
    for (const AttributeDescription& d : source.GetDescriptions()) {
        if (d.usage == ATTRIBUTEUSAGE_NONE) {
            continue;
        }
        // A colour of any other type becomes one U32 component, keeping its fraction and buffer
        // index; deformer-friendly layouts keep the colour as stored.
        if (!deformerFriendly && d.usage == ATTRIBUTEUSAGE_COLOR && d.type != ATTRIBUTETYPE_U32) {
            result.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, d.frac, d.bufferIndex);
            continue;
        }
        result.Add(d);
    }
    target = result;
}
