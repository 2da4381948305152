#pragma once
#include "Library/Util/String.h"

#include <utility>

// One attribute of an element: its name and its value, both as written in the file (with the
// reader's "[" and "]" already turned into "<" and ">" in the value).
class XmlAttribute {
public:
    XmlAttribute(const String& name, const String& value) : name(name), value(value) {}
    XmlAttribute(String&& name, String&& value) : name(std::move(name)), value(std::move(value)) {}

    String name;
    String value;
};
