#pragma once
#include "Library/File/MemFile.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <memory>
#include <string>

// The tree of an XML text, read as the reader reads a file.
inline std::unique_ptr<XmlNode> ParseText(std::string text) {
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
    XmlParser parser;
    return std::unique_ptr<XmlNode>(parser.ParseFile(&file, false));
}
