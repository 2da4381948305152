/*
 * Implements an element of a parsed tree that owns its child nodes and attributes and deletes them
 * with itself. Lookups find the first child or attribute whose name matches exactly, by a linear
 * scan. Attribute values are read as text, int, bool or float, with a default when the name is
 * absent.
 */
#include "Library/Xml/XmlNode.h"

#include "Library/Xml/XmlAttribute.h"

#include <algorithm>
#include <cstring>

XmlNode::XmlNode(const String& name) : nodeName(name) {}

XmlNode::XmlNode(const char* name) : nodeName(name) {}

// Deleting a node deletes its whole subtree.
XmlNode::~XmlNode() {
    for (XmlNode* child : nodes) {
        delete child;
    }
    for (XmlAttribute* attribute : attributes) {
        delete attribute;
    }
}

XmlAttribute* XmlNode::GetAttribute(const char* name) const {
    if (!name) {
        return nullptr;
    }
    // When several attributes share a name, the first one wins.
    for (XmlAttribute* attribute : attributes) {
        if (std::strcmp(attribute->name.c_str(), name) == 0) {
            return attribute;
        }
    }
    return nullptr;
}

const char* XmlNode::GetAttributeValue(const char* name, const char* defaultValue) const {
    const XmlAttribute* attribute = GetAttribute(name);
    return attribute ? attribute->value.c_str() : defaultValue;
}

int XmlNode::GetAttributeValueInt(const char* name, int defaultValue) const {
    const XmlAttribute* attribute = GetAttribute(name);
    // A present attribute is always parsed; the default applies only when the name is absent.
    return attribute ? attribute->value.ParseInt(nullptr) : defaultValue;
}

bool XmlNode::GetAttributeValueBool(const char* name, bool defaultValue) const {
    const XmlAttribute* attribute = GetAttribute(name);
    return attribute ? attribute->value.ParseBool() : defaultValue;
}

float XmlNode::GetAttributeValueFloat(const char* name, float defaultValue) const {
    const XmlAttribute* attribute = GetAttribute(name);
    return attribute ? attribute->value.ParseFloat() : defaultValue;
}

XmlNode* XmlNode::GetChild(const char* name) const {
    if (!name) {
        return nullptr;
    }
    for (XmlNode* child : nodes) {
        if (std::strcmp(child->nodeName.c_str(), name) == 0) {
            return child;
        }
    }
    return nullptr;
}

// Only unlinks the node without deleting it, so the caller takes it over.
void XmlNode::RemoveChild(XmlNode* node) {
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    if (found != nodes.end()) {
        nodes.erase(found);
    }
}
