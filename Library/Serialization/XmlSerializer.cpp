/*
 * Reads settings from an XML document into the objects of one cast, and writes objects out as XML
 * elements. Reading starts at ParseFile or ParseDocument, which walk every element, find the cast
 * member named by the element's path (or create one when the element is marked dynamic) and call
 * its Serialize with the element on top of nodeStack, so each Update reads an attribute of that
 * top element. Nested objects are matched to child elements by name and taken out of the tree so
 * the walk skips them. Writing adds to the top element, so a caller pushes one with PushNode
 * first; each Update adds an attribute and a nested object adds a child element.
 */
#include "Library/Serialization/XmlSerializer.h"

#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Serialization/PointerSerialization.h"
#include "Library/Serialization/RunTimeClassName.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/StringTokenizer.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

constexpr const char* NAME_ATTRIBUTE = "name";
constexpr const char* DYNAMIC_ATTRIBUTE = "dynamic";
constexpr const char* DOCUMENT_CONTAINER = "root";
constexpr const char* CLASS_PREFIX = "class ";
constexpr const char* PATH_SEPARATOR = "|";

// The widest "%f" of a float (its largest magnitude, sign and six decimals) with room to spare.
constexpr int FLOAT_TEXT_SIZE = 64;
// Matrix4 has the most entries, sixteen; WriteFloats and ReadMatrix handle no more.
constexpr int MAX_FLOATS = 16;

// A channel of 0 to 1 as the integer of 0 to 255 the document holds. Values far outside (or
// not a number) come from a broken object; they are kept within int rather than overflowing.
int ColorChannelToInt(float channel) {
    // Example: 0.5 gives 127.5, truncated to 127; 1e10 is clamped to 2147483647 and NaN gives 0.
    // The product is taken in double so it cannot overflow a float.
    const double scaled = static_cast<double>(channel) * 255.0;
    if (std::isnan(scaled)) {
        return 0;
    }
    return static_cast<int>(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

}  // namespace

XmlSerializer::XmlSerializer(bool isWriting_) : isWriting(isWriting_) {}

// ---- whole documents ----

void XmlSerializer::ParseFile(const char* path, Cast* cast, CreateCallback* callback) {
    const char* shown = path ? path : "";
    // A null path or a file that does not open is reported the same way as one that fails to
    // parse.
    File* file = path ? FileSystem::Instance()->OpenReadAscii(path, FileSystem::OPEN_STANDARD) : nullptr;
    if (!file) {
        Warning("Failed to load settings from '%s'!\n", shown);
        return;
    }
    XmlParser parser;
    // ParseFile's result is owned here and freed when this returns, after every object has read
    // from it.
    const std::unique_ptr<XmlNode> document(parser.ParseFile(file, true));
    if (!document) {
        // Nothing to take from it: the cast stays exactly as it was.
        Warning("Failed to load settings from '%s'!\n", shown);
        return;
    }
    ParseDocument(document.get(), cast, callback, path);
}

void XmlSerializer::ParseDocument(XmlNode* document, Cast* cast, CreateCallback* callback, const char* sourceName) {
    if (!document) {
        return;
    }
    // A fresh reading serializer per document, so the element stack starts empty and the source
    // name reaches every refusal report.
    XmlSerializer serializer(false);
    serializer.SetSourceName(sourceName);
    serializer.cast = cast;
    serializer.callback = callback;
    const String noParent;
    // A top element named root (any case) only contains objects; any other top element is itself
    // the first object.
    if (strcasecmp(document->nodeName.c_str(), DOCUMENT_CONTAINER) != 0) {
        serializer.ParseNode(document, noParent);
        return;
    }
    for (std::size_t i = 0; i < document->nodes.size(); ++i) {
        serializer.ParseNode(document->nodes[i], noParent);
    }
}

void XmlSerializer::ParseNode(XmlNode* node, const String& parentName) {
    if (!node) {
        return;
    }
    // Example: an element named Wheel inside one named Car is looked up as "Car|Wheel"; an element
    // with no name attribute uses the empty name (or "Car|").
    String objectName(node->GetAttributeValue(NAME_ATTRIBUTE, ""));
    if (!parentName.IsEmpty()) {
        String path(parentName);
        path.Append(PATH_SEPARATOR);
        path.Append(objectName.c_str());
        objectName = std::move(path);
    }
    const bool dynamic = node->GetAttributeValueBool(DYNAMIC_ATTRIBUTE, false);

    // An existing member is always preferred; only an element marked dynamic="true" whose object
    // is missing creates one, with the element's tag as class.
    Object* object = FindObject(objectName.c_str());
    if (!object && dynamic) {
        object = CreateObject(node->nodeName.c_str(), objectName.c_str());
    }
    if (object) {
        // The element is on top of the stack only for this Serialize, so each Update reads this
        // element's attributes.
        nodeStack.push_back(node);
        object->Serialize(this, object->GetName());
        nodeStack.pop_back();
    }
    // The object's Serialize may have consumed children (its nested objects); the rest are
    // objects of their own, visited whether or not this element had one.
    for (std::size_t i = 0; i < node->nodes.size(); ++i) {
        // Children get this path as parent, so names nest: "Car|Wheel|Hub".
        ParseNode(node->nodes[i], objectName);
    }
}

// Exact, case-sensitive name comparison over every member of the one cast; without a cast or
// installed access nothing is found.
Object* XmlSerializer::FindObject(const char* name) const {
    const CastAccess* casts = CastAccess::Installed();
    if (!cast || !casts) {
        return nullptr;
    }
    const u32 count = casts->GetMemberCount(cast);
    for (u32 i = 0; i < count; ++i) {
        const CastMember* member = casts->GetMember(cast, i);
        const char* memberName = member && member->object ? member->object->GetName() : nullptr;
        if (memberName && std::strcmp(memberName, name) == 0) {
            return member->object;
        }
    }
    return nullptr;
}

Object* XmlSerializer::CreateObject(const char* className, const char* objectName) const {
    const CastAccess* casts = CastAccess::Installed();
    if (!cast || !casts || !callback || !callback->IsSet()) {
        return nullptr;
    }
    // The callback's object counts only if it then sits in this cast; an object it made elsewhere
    // is answered as null.
    Object* created = callback->Call(cast, className, objectName);
    const CastMember* member = created ? casts->FindMember(cast, created) : nullptr;
    return member ? member->object : nullptr;
}

// ---- the element stack ----

void XmlSerializer::PushNode(XmlNode* node) {
    if (node) {
        nodeStack.push_back(node);
    }
}

void XmlSerializer::PopNode() {
    if (!nodeStack.empty()) {
        nodeStack.pop_back();
    }
}

void XmlSerializer::AddAttribute(XmlNode* node, const String& name, const String& value) const {
    // With skipEmptyAttributes set, an empty value writes no attribute at all, so reading it back
    // leaves the field's default.
    if (!node || (skipEmptyAttributes && value.IsEmpty())) {
        return;
    }
    node->attributes.push_back(new XmlAttribute(name, value));
}

// ---- values ----

const XmlAttribute* XmlSerializer::FindAttribute(const char* key) const {
    const XmlNode* node = Top();
    return node ? node->GetAttribute(key) : nullptr;
}

const char* XmlSerializer::FindValue(const char* key) const {
    const XmlAttribute* attribute = FindAttribute(key);
    return attribute ? attribute->value.c_str() : nullptr;
}

void XmlSerializer::Write(const char* key, const String& value) const {
    if (XmlNode* node = Top()) {
        AddAttribute(node, String(key), value);
    }
}

// Numbers go through a buffer of their own: sixteen of them may be longer than a String's
// formatting limit.
void XmlSerializer::WriteFloats(const char* key, const float* values, int count, char separator) const {
    char text[MAX_FLOATS * FLOAT_TEXT_SIZE];
    std::size_t used = 0;
    text[0] = '\0';
    for (int i = 0; i < count && i < MAX_FLOATS; ++i) {
        // Example: a Vector3 (1, 2.5, -3) becomes "1.000000,2.500000,-3.000000" with ','; matrices
        // use spaces; counts above sixteen write sixteen.
        const char* format = i == 0 ? "%f" : (separator == ',' ? ",%f" : " %f");
        const int written = std::snprintf(text + used, sizeof(text) - used, format, static_cast<double>(values[i]));
        if (written < 0 || used + static_cast<std::size_t>(written) >= sizeof(text)) {
            break;
        }
        used += static_cast<std::size_t>(written);
    }
    Write(key, String(text));
}

bool XmlSerializer::ReadCommaFloats(const char* key, float* values, int count) const {
    const char* text = FindValue(key);
    if (!text) {
        return false;
    }
    // sscanf stores only what it converted, so a short or malformed text changes the leading
    // components and leaves the rest.
    float read[4] = {};
    std::copy(values, values + count, read);
    static const char* const formats[] = {"%f", "%f,%f", "%f,%f,%f", "%f,%f,%f,%f"};
    // count must be 1 to 4, the size of read and formats. Example: "1.5,2" for a Vector3 of
    // (0,0,7) scans 2 and yields (1.5,2,7).
    const int scanned = std::sscanf(text, formats[count - 1], &read[0], &read[1], &read[2], &read[3]);
    // Only the converted components are tested; sscanf's EOF (-1) becomes 0, so an empty text
    // passes and copies the old values back unchanged, yet still answers true.
    if (!AcceptFloats(key, read, std::clamp(scanned, 0, count))) {
        return false;
    }
    std::copy(read, read + count, values);
    return true;
}

bool XmlSerializer::ReadMatrix(const char* key, float* values, int count) const {
    const char* text = FindValue(key);
    if (!text) {
        return false;
    }
    // The entries the text lacks keep theirs: they take part in the test as they are.
    float read[MAX_FLOATS] = {};
    const int held = std::min(count, MAX_FLOATS);
    std::copy(values, values + held, read);
    StringTokenizer(text, " \t").GetFloats(read, held);
    if (!AcceptFloats(key, read, held)) {
        return false;
    }
    std::copy(read, read + held, values);
    return true;
}

bool XmlSerializer::UpdateFloats(const char* key, float* values, int count) {
    if (isWriting) {
        WriteFloats(key, values, count, ',');
        // Writing answers false so callers like the FRect update apply nothing back; true means a
        // read value was accepted.
        return false;
    }
    return ReadCommaFloats(key, values, count);
}

void XmlSerializer::UpdateMatrix(const char* key, float* entries, int count) {
    if (isWriting) {
        WriteFloats(key, entries, count, ' ');
    } else {
        ReadMatrix(key, entries, count);
    }
}

void XmlSerializer::Update(const char* key, GameElementPointer& pointer) {
    PointerSerialization::Serialize(pointer, this, key);
}

void XmlSerializer::Update(const char* key, int* value) {
    if (isWriting) {
        Write(key, String(*value));
    } else if (const XmlAttribute* attribute = FindAttribute(key)) {
        *value = attribute->value.ParseInt(nullptr);
    }
}

void XmlSerializer::Update(const char* key, float* value) {
    if (isWriting) {
        // Written with %f: six decimals, so 0.1234567 is saved as 0.123457.
        WriteFloats(key, value, 1, ' ');
    } else if (const XmlAttribute* attribute = FindAttribute(key)) {
        const float read = attribute->value.ParseFloat();
        if (AcceptFloats(key, &read, 1)) {
            *value = read;
        }
    }
}

void XmlSerializer::Update(const char* key, bool* value) {
    if (isWriting) {
        Write(key, String(*value ? "true" : "false"));
    } else if (const XmlAttribute* attribute = FindAttribute(key)) {
        *value = attribute->value.ParseBool();
    }
}

void XmlSerializer::Update(const char* key, String& value) {
    if (isWriting) {
        Write(key, value);
    } else if (const char* text = FindValue(key)) {
        value = text;
    }
}

void XmlSerializer::Update(const char* key, Vector2* value) {
    UpdateFloats(key, value->tuple, 2);
}

void XmlSerializer::Update(const char* key, Vector3* value) {
    UpdateFloats(key, value->tuple, 3);
}

void XmlSerializer::Update(const char* key, Vector4* value) {
    UpdateFloats(key, value->tuple, 4);
}

void XmlSerializer::Update(const char* key, Quaternion* value) {
    UpdateFloats(key, value->tuple, 4);
}

void XmlSerializer::Update(const char* key, FRect* value) {
    float fields[4] = {value->x, value->y, value->width, value->height};
    // FRect goes through a copy of its four fields and is Set only when a read is accepted.
    if (UpdateFloats(key, fields, 4)) {
        value->Set(fields[0], fields[1], fields[2], fields[3]);
    }
}

// Colours are written and read as four integers of 0 to 255. Channels a short text lacks keep
// their values.
void XmlSerializer::Update(const char* key, Color* value) {
    if (isWriting) {
        String text;
        text.Format("%d,%d,%d,%d", ColorChannelToInt(value->red), ColorChannelToInt(value->green),
                    ColorChannelToInt(value->blue), ColorChannelToInt(value->alpha));
        Write(key, text);
        return;
    }
    const char* text = FindValue(key);
    if (!text) {
        return;
    }
    int channels[4] = {};
    // sscanf's count decides how many channels change: "255,0" sets red and green and keeps blue
    // and alpha; EOF (-1) changes none.
    const int read = std::sscanf(text, "%d,%d,%d,%d", &channels[0], &channels[1], &channels[2], &channels[3]);
    Color parsed;
    // The integers are turned into channels by Color::Set; the unread ones stay 0 there but are
    // not copied.
    parsed.Set(channels[0], channels[1], channels[2], channels[3]);
    float* const target[4] = {&value->red, &value->green, &value->blue, &value->alpha};
    const float source[4] = {parsed.red, parsed.green, parsed.blue, parsed.alpha};
    for (int i = 0; i < read && i < 4; ++i) {
        *target[i] = source[i];
    }
}

void XmlSerializer::Update(const char* key, Matrix3* value) {
    // Matrices are written space-separated, unlike the comma lists of vectors.
    UpdateMatrix(key, value->entry, 9);
}

void XmlSerializer::Update(const char* key, Matrix4* value) {
    UpdateMatrix(key, value->entry, 16);
}

// ---- nested objects ----

void XmlSerializer::Update(const char* key, Object* object) {
    if (!object) {
        return;
    }
    if (isWriting) {
        WriteNested(key, object);
    } else {
        ReadNested(key, object);
    }
}

// The nested object's element is taken out of the tree once read, so that ParseNode does not
// visit it again as an object of its own.
void XmlSerializer::ReadNested(const char* key, Object* object) {
    // Only children of the element now being read are searched, matched by the object's HasName
    // against their name attribute; an element without one passes null to HasName.
    XmlNode* parent = Top();
    if (!parent) {
        return;
    }
    const auto found = std::find_if(parent->nodes.begin(), parent->nodes.end(), [object](const XmlNode* child) {
        return object->HasName(child->GetAttributeValue(NAME_ATTRIBUTE, nullptr));
    });
    if (found == parent->nodes.end()) {
        return;
    }
    // The unique_ptr deletes the element when this returns, after the object has read it.
    const std::unique_ptr<XmlNode> element(*found);
    parent->RemoveChild(element.get());
    nodeStack.push_back(element.get());
    object->Serialize(this, key);
    nodeStack.pop_back();
}

void XmlSerializer::WriteNested(const char* key, Object* object) {
    XmlNode* parent = Top();
    if (!parent) {
        Error("XmlSerializer: no element to write the object '%s' into\n", key ? key : "");
        return;
    }
    // The runtime class name goes on the element's tag, which CreateObject gets back as the class
    // when the file is read.
    String className = RunTimeClassName::Of(*object);
    if (className.StartsWith(CLASS_PREFIX)) {
        className.EraseLeft(static_cast<int>(std::strlen(CLASS_PREFIX)));
    }
    XmlNode* element = new XmlNode(className);
    AddAttribute(element, String(NAME_ATTRIBUTE), String(object->GetName()));
    // currentCastMember applies to one element: it is cleared here so objects nested inside this
    // one get no dynamic attribute.
    if (currentCastMember) {
        AddAttribute(element, String(DYNAMIC_ATTRIBUTE), String(currentCastMember->dynamic ? "true" : "false"));
        currentCastMember = nullptr;
    }
    parent->nodes.push_back(element);
    // Pushed so the object's Updates add attributes to its own element, and its nested objects
    // become its children.
    nodeStack.push_back(element);
    object->Serialize(this, key);
    nodeStack.pop_back();
}
