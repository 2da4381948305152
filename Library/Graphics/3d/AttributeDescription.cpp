/*
 * Computes an attribute layout's sizes and compares layouts. The constructor derives a packed
 * stride from component count and type size, and equality looks only at the fields that describe
 * the layout's shape.
 */
#include "Library/Graphics/3d/AttributeDescription.h"

AttributeDescription::AttributeDescription(AttributeUsage usage_, AttributeType type_,
                                           int components_, int frac_)
    : usage(usage_), type(type_), components(components_), frac(frac_) {
    // Three FLOAT components give a stride of 12; startOffset stays 0, so each element holds only
    // this attribute.
    stride = GetAttributeSize();
}

int AttributeDescription::GetSize(AttributeType type) {
    switch (type) {
    case ATTRIBUTETYPE_FLOAT:
    case ATTRIBUTETYPE_U32:
    case ATTRIBUTETYPE_S32:
        return 4;
    case ATTRIBUTETYPE_U16:
    case ATTRIBUTETYPE_S16:
        return 2;
    case ATTRIBUTETYPE_U8:
    case ATTRIBUTETYPE_S8:
        return 1;
    }
    // Reached only by a value outside the listed cases.
    return 0;
}

bool AttributeDescription::operator==(const AttributeDescription& other) const {
    return usage == other.usage && type == other.type && components == other.components &&
           startOffset == other.startOffset && stride == other.stride;
}
