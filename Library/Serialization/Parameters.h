#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Util/Color.h"

#include <cstring>
#include <memory>
#include <vector>

class Serializer;
class StringDatabase;

// A small table of typed, named tunables with a fixed number of slots (a technique's blend
// factors, a material's colours, a pickup's timings). Each value is held twice: the start
// value, which settings load and save, and the dynamic value, which the running game reads
// and changes. CopyStartToDynamicValues puts the loaded state back.
//
// Reads and writes address the dynamic values while dynamic mode is on (the whole run) and
// the table follows it; otherwise the start values.
class Parameters {
public:
    enum DataType {
        TYPE_FLOAT = 0,
        TYPE_BOOL = 1,
        TYPE_INT = 2,
        TYPE_COLOR = 3,
        TYPE_VECTOR2 = 4,
        TYPE_VECTOR3 = 5,
        TYPE_VECTOR4 = 6,
        TYPE_UNKNOWN = 7,
    };

    struct InternalParam {
        std::unique_ptr<u8[]> data;  // the start value, then the dynamic value
        const char* name = nullptr;  // interned; null for a slot made by SetValue
        DataType dataType = TYPE_UNKNOWN;
        const char* serializeHint = nullptr;  // not owned
        bool serialize = false;
    };

    // Told about every change of a table it watches; id -1 means every value changed.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnParametersChanged(Parameters* parameters, int id) = 0;
    };

    // True for the whole run.
    static bool isDynamicMode;

    explicit Parameters(int size);
    virtual ~Parameters();
    Parameters(const Parameters&) = delete;
    // Takes every used slot of other, by slot: its name, type and start value. Slots other
    // leaves empty keep what they hold; hints are not copied.
    Parameters& operator=(const Parameters& other);

    // Opens the section "Parameters" and passes every serialisable start value under its
    // name; a reading serializer copies each loaded value into the dynamic value too.
    virtual void Serialize(Serializer* serializer, const char* name);
    virtual void OnChanged(int id);

    // A slot for the name: the given id, else the one already named so, else the lowest free
    // one. A new slot gets the value as start and dynamic value; an existing one only the value
    // of the current mode. Answers the id, or -1 when the table has no room for it.
    int AddParameter(const char* name, float value, int id = -1);
    int AddParameter(const char* name, int value, int id = -1);
    int AddParameter(const char* name, bool value, int id = -1);
    int AddParameter(const char* name, const Color& value, int id = -1);
    int AddParameter(const char* name, const Vector2& value, int id = -1);
    int AddParameter(const char* name, const Vector3& value, int id = -1);
    int AddParameter(const char* name, const Vector4& value, int id = -1);

    // Writes the value of the current mode; an empty slot becomes an unnamed one holding it.
    void SetValue(int id, bool value);
    void SetValue(int id, const Color& value);

    // The lowest slot of exactly this name, or -1.
    int FindParameterByName(const char* name) const;
    int GetNumParameters() const;
    int GetNextAvailableParameterId() const;
    int GetSize() const { return static_cast<int>(values.size()); }
    // Null for an empty slot or an id outside the table.
    const InternalParam* GetParameter(int id) const;

    // The value the running game reads (dynamic or start, as the mode says), or T's zero
    // when the slot is empty or holds another type. T is float, int, bool, Color, Vector2,
    // Vector3 or Vector4.
    template <typename T>
    T GetValue(int id) const {
        return Read<T>(ActiveData(id, TypeOf<T>()));
    }
    // The start value, whatever the mode.
    template <typename T>
    T GetStartValue(int id) const {
        return Read<T>(StartData(id, TypeOf<T>()));
    }

    void SetSerializable(int id, bool serialize);
    void SetSerializeHint(int id, const char* hint);
    void SetFollowDynamicMode(bool follow) { followDynamicMode = follow; }
    void CopyStartToDynamicValues();
    void SerializeAllParameters(Serializer* serializer);

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    // 0x12345678 XOR the first 32-bit word of every used slot's storage.
    u32 GetHashCode() const;
    void ClearValues() {}

    static u32 GetDataTypeSize(DataType type);
    // The interned copy of name from the one database every table shares.
    static const char* CheckStringDatabase(const char* name);
    static void DestroyStringDatabase();

private:
    // The shared path of AddParameter and operator=.
    int AddValue(const char* name, DataType type, const void* value, int id);
    // Writes the value into a slot: a new one (or one of another type) is made to hold it as
    // both values; a used one takes it as the value of the current mode.
    void StoreValue(int id, DataType type, const void* value);
    bool WritesDynamic() const { return isDynamicMode && followDynamicMode; }
    // The current mode's (or the start) value of a slot of that type, or null.
    const u8* ActiveData(int id, DataType type) const;
    const u8* StartData(int id, DataType type) const;
    void SerializeParam(Serializer* serializer, InternalParam& param);
    bool IsValidId(int id) const { return id >= 0 && id < GetSize(); }

    template <typename T>
    static constexpr DataType TypeOf();
    template <typename T>
    static T Read(const u8* data) {
        T value{};
        if (data) {
            std::memcpy(static_cast<void*>(&value), data, sizeof(T));
        }
        return value;
    }

    std::vector<std::unique_ptr<InternalParam>> values;
    std::vector<Observer*> observers;
    bool followDynamicMode = true;

    static StringDatabase* stringDatabase;
};

template <>
constexpr Parameters::DataType Parameters::TypeOf<float>() {
    return TYPE_FLOAT;
}
template <>
constexpr Parameters::DataType Parameters::TypeOf<bool>() {
    return TYPE_BOOL;
}
template <>
constexpr Parameters::DataType Parameters::TypeOf<int>() {
    return TYPE_INT;
}
template <>
constexpr Parameters::DataType Parameters::TypeOf<Color>() {
    return TYPE_COLOR;
}
template <>
constexpr Parameters::DataType Parameters::TypeOf<Vector2>() {
    return TYPE_VECTOR2;
}
template <>
constexpr Parameters::DataType Parameters::TypeOf<Vector3>() {
    return TYPE_VECTOR3;
}
template <>
constexpr Parameters::DataType Parameters::TypeOf<Vector4>() {
    return TYPE_VECTOR4;
}
