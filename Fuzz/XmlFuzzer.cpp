// Feeds arbitrary bytes to the XML reader as a file, then walks the tree it gives through
// every getter and hands each element to the configuration reader as a section. Any
// out-of-bounds access, undefined behaviour, leak, runaway recursion or hang is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/CommonSettings.h"
#include "Library/File/MemFile.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

void Walk(const XmlNode& node, CommonSettings& settings) {
    for (const XmlAttribute* attribute : node.attributes) {
        const char* const name = attribute->name.c_str();
        node.GetAttributeValue(name, "");
        node.GetAttributeValueInt(name, 0);
        node.GetAttributeValueFloat(name, 0.0f);
        node.GetAttributeValueBool(name, false);
    }
    node.GetChild(node.nodeName.c_str());
    node.HasAttribute("name");
    settings.ParseNode(const_cast<XmlNode*>(&node));
    for (const XmlNode* child : node.nodes) {
        Walk(*child, settings);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    MemFile file;
    file.OpenMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    XmlParser parser;
    const std::unique_ptr<XmlNode> root(parser.ParseFile(&file, false));
    if (root) {
        CommonSettings settings;
        Walk(*root, settings);
        // Taking the first child out and deleting it apart leaves a tree that still deletes.
        if (!root->nodes.empty()) {
            const std::unique_ptr<XmlNode> first(root->nodes.front());
            root->RemoveChild(first.get());
        }
    }
    return 0;
}
