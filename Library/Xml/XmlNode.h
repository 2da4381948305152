#pragma once
#include "Library/Util/String.h"

#include <vector>

class XmlAttribute;

// One element of a parsed XML tree. The node owns its children and attributes (both kept in
// document order) and deletes them with itself. All name comparisons are exact, case included.
//
// `value` is everything the element holds between its child elements: text and whitespace,
// concatenated, comments left out.
class XmlNode {
public:
    explicit XmlNode(const String& name);
    explicit XmlNode(const char* name);
    ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    // The first attribute of that name, or null.
    XmlAttribute* GetAttribute(const char* name) const;
    bool HasAttribute(const char* name) const { return GetAttribute(name) != nullptr; }

    // The typed getters answer the default only when the attribute is missing; a present value
    // goes through the String parsers even when it does not parse (an int of "abc" is 0).
    const char* GetAttributeValue(const char* name, const char* defaultValue) const;
    int GetAttributeValueInt(const char* name, int defaultValue) const;
    // True only for "true", in any case.
    bool GetAttributeValueBool(const char* name, bool defaultValue) const;
    float GetAttributeValueFloat(const char* name, float defaultValue) const;

    // The first child element of that name, or null.
    XmlNode* GetChild(const char* name) const;
    bool HasChild(const char* name) const { return GetChild(name) != nullptr; }
    bool HasName(const char* name) const { return nodeName == name; }

    // Takes node out of the children without deleting it: the caller owns it now. A node
    // that is not a child is left alone.
    void RemoveChild(XmlNode* node);

    String nodeName;
    std::vector<XmlNode*> nodes;            // owned
    std::vector<XmlAttribute*> attributes;  // owned
    String value;
};
