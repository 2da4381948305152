#pragma once
#include "Library/Serialization/Serializer.h"

#include <string>
#include <unordered_map>
#include <vector>

// Writes binary settings (bns), the form BinarySerializer reads: objects are added one after
// another and each one's own Serialize, run against this writer, produces its values, so a
// file always follows its class. The string pool collects the names and the String values on
// the way and goes in front of the records when the file is assembled.
//
//   BnsWriter writer;
//   writer.AddObject(&player, false);   // filled into the cast's member "Player"
//   writer.AddObject(&prop, true);      // created while loading
//   writer.Save("data/settings/global.bns");
class BnsWriter : public Serializer {
public:
    // How String values are stored.
    enum class StringForm {
        POOLED,       // one pool id: equal texts are stored once
        INLINE,       // the text inside the record
        SPLIT_PATHS,  // a pool id per "|"-separated component, the "|" kept with the part
                      // before it, so names below the same parent share their front parts
    };

    BnsWriter() = default;
    ~BnsWriter() override = default;

    void SetStringForm(StringForm form) { stringForm = form; }

    // Appends the object's record: its dynamic flag, its name, its run-time class name (or
    // className when given), its values and the trailer. False, with nothing written, when
    // the object has no name or the pool has no room left for it.
    bool AddObject(Object* object, bool dynamic, const char* className = nullptr);

    // The whole file: the pool block, then the records added so far.
    std::vector<unsigned char> GetBytes() const;
    // Writes GetBytes to a host file; false when it cannot be written.
    bool Save(const char* hostPath) const;

    bool IsWriting() override { return true; }
    bool IsBinary() const override { return true; }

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

    // The format keeps no sections.
    void Section(const char*, const char*) override {}
    void SectionEnd() override {}

    // The pool's limits: ids are signed 16-bit and offsets unsigned 16-bit.
    static constexpr int MAX_POOL_STRINGS = 0x7FFF;
    static constexpr unsigned int MAX_POOL_OFFSET = 0xFFFF;

private:
    // The pool id of the text, adding it when new; -1 when the pool has no room.
    int Pool(const std::string& text);
    void WriteString(const char* text);
    bool WritePooledParts(const std::vector<std::string>& parts);
    void WriteInline(const char* text);
    void WriteU8(unsigned char value);
    void WriteU16(unsigned short value);
    void WriteU32(unsigned int value);
    void WriteFloats(const float* values, int count);

    StringForm stringForm = StringForm::POOLED;
    std::vector<unsigned char> records;
    std::vector<unsigned short> offsets;
    std::string text;
    std::unordered_map<std::string, int> ids;
};
