#pragma once
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Delegate.h"
#include "Library/Util/String.h"

#include <vector>

class Cast;
class XmlAttribute;
class XmlNode;
struct CastMember;

// The serializer over XML object documents, the form of the menu screens. Every element is an
// object: its tag is the class, its attribute "name" the object's name, "dynamic" = "true"
// asks for the object to be created when the cast lacks it, and every other attribute is a
// field, under the key the object's Serialize uses:
//
//   <root>
//     <MenuButton name="Start" dynamic="true" position="0.500000,0.250000" visible="true">
//       <MenuText name="Label" text="Play"/>
//     </MenuButton>
//   </root>
//
// A child element names an object below its parent ("Start|Label" above). Sections do not
// exist in this form: all keys of an object, its base classes' included, are attributes of
// one element. A key whose attribute is missing leaves the field as it is.
class XmlSerializer : public Serializer {
public:
    // Creates the object of a dynamic element: called with the cast, the class name and the
    // object name; the object is filled only when the callback put it into the cast.
    using CreateCallback = Delegate<Object*, Cast*, const char*, const char*>;

    explicit XmlSerializer(bool isWriting);
    ~XmlSerializer() override = default;

    // Fills the cast's objects from an XML object document. A file that cannot be opened or
    // holds no element is reported and leaves the cast as it is. Without a callback, dynamic
    // elements whose object is missing are skipped.
    static void ParseFile(const char* path, Cast* cast, CreateCallback* callback);
    // The same over a tree already read; the caller keeps the tree. Elements consumed by
    // nested objects are taken out of it and deleted. sourceName names the document in the
    // reports of values refused.
    static void ParseDocument(XmlNode* document, Cast* cast, CreateCallback* callback,
                              const char* sourceName = nullptr);

    // One object element and, below it, its children, whose names continue parentName's path.
    void ParseNode(XmlNode* node, const String& parentName);

    // Appends a new attribute to the node, unless the value is empty and empty attributes are
    // skipped.
    void AddAttribute(XmlNode* node, const String& name, const String& value) const;

    // Writing: the element the next objects are written into (a document element, say); the
    // caller keeps it and takes it away again with PopNode once the objects are written.
    void PushNode(XmlNode* node);
    void PopNode();
    // Writing: the next object element also gets "dynamic" from the member's flag.
    void SetCurrentCastMember(CastMember* member) { currentCastMember = member; }
    void SetSkipEmptyAttributes(bool skip) { skipEmptyAttributes = skip; }

    bool IsWriting() override { return isWriting; }

    void Update(const char* key, Object* object) override;
    void Update(const char* key, GameElementPointer& pointer) override;
    void Update(const char* key, int* value) override;
    void Update(const char* key, float* value) override;
    void Update(const char* key, bool* value) override;
    void Update(const char* key, String& value) override;
    void Update(const char* key, Vector3* value) override;
    void Update(const char* key, FRect* value) override;
    void Update(const char* key, Vector2* value) override;
    void Update(const char* key, Vector4* value) override;
    void Update(const char* key, Color* value) override;
    void Update(const char* key, Quaternion* value) override;
    void Update(const char* key, Matrix3* value) override;
    void Update(const char* key, Matrix4* value) override;
    using Serializer::Update;

    void Section(const char*, const char*) override {}
    void SectionEnd() override {}

private:
    // The element of the object being serialized; null when none is.
    XmlNode* Top() const { return nodeStack.empty() ? nullptr : nodeStack.back(); }
    // Reading: the key's attribute on the top element, or null when it is absent.
    const XmlAttribute* FindAttribute(const char* key) const;
    // Reading: the value of that attribute, or null when it is absent.
    const char* FindValue(const char* key) const;
    // Writing: the attribute key = value on the top element.
    void Write(const char* key, const String& value) const;
    void WriteFloats(const char* key, const float* values, int count, char separator) const;
    // Reading: up to count comma-separated floats; the ones the text lacks keep theirs.
    bool ReadCommaFloats(const char* key, float* values, int count) const;
    // Reading: up to count floats separated by spaces or tabs; the rest keep theirs.
    bool ReadMatrix(const char* key, float* values, int count) const;
    // Both directions of a run of floats: comma-separated for the vectors, the quaternion and
    // rectangles (true when a value was read), space-separated for the matrices.
    bool UpdateFloats(const char* key, float* values, int count);
    void UpdateMatrix(const char* key, float* entries, int count);

    // The cast's member whose name is exactly name (case counts), or null.
    Object* FindObject(const char* name) const;
    // A dynamic element's object from the callback, when it landed in the cast.
    Object* CreateObject(const char* className, const char* objectName) const;

    void ReadNested(const char* key, Object* object);
    void WriteNested(const char* key, Object* object);

    bool isWriting;
    std::vector<XmlNode*> nodeStack;
    CastMember* currentCastMember = nullptr;
    bool skipEmptyAttributes = false;
    Cast* cast = nullptr;
    CreateCallback* callback = nullptr;
};
