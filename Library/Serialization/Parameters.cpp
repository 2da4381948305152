/*
 * Stores each used slot as one zeroed byte block holding the start value followed by the dynamic
 * value, with a name interned in one StringDatabase shared by every table. AddParameter and
 * SetValue store through StoreValue, which picks the half by WritesDynamic, and then tell the
 * observers; GetValue reads through ActiveData and GetStartValue through StartData. Serialization
 * moves only the start half and, when reading, copies it into the dynamic half. Slots are indexed
 * from 0; an empty slot is null, and the lowest empty one is handed out first.
 */
#include "Library/Serialization/Parameters.h"

#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/StringDatabase.h"

#include <algorithm>

bool Parameters::isDynamicMode = true;
// Made on first use by CheckStringDatabase and shared by every table; after DestroyStringDatabase
// the next call makes a fresh one.
StringDatabase* Parameters::stringDatabase = nullptr;

namespace {

// Every parameter name of every table.
constexpr u32 STRING_DATABASE_SIZE = 512;

// A bool slot holds two bytes of values, yet GetHashCode reads a whole word: storage is at
// least that long and starts zeroed, so the hash never depends on stray bytes.
constexpr u32 MIN_STORAGE = 4;

}  // namespace

// A negative size gives a table of no slots; every slot starts empty.
Parameters::Parameters(int size) : values(static_cast<std::size_t>(std::max(size, 0))) {}

Parameters::~Parameters() = default;

// Bytes of one value; a slot stores two. An unknown type is reported and gives 0.
u32 Parameters::GetDataTypeSize(DataType type) {
    switch (type) {
        case TYPE_FLOAT:
        case TYPE_INT:
            return 4;
        case TYPE_BOOL:
            return 1;
        case TYPE_VECTOR2:
            return 8;
        case TYPE_VECTOR3:
            return 12;
        case TYPE_COLOR:
        case TYPE_VECTOR4:
            return 16;
        default:
            Error("unknown datatype");
            return 0;
    }
}

const char* Parameters::CheckStringDatabase(const char* name) {
    if (!stringDatabase) {
        stringDatabase = new StringDatabase(STRING_DATABASE_SIZE, false);
    }
    return (*stringDatabase)[name];
}

void Parameters::DestroyStringDatabase() {
    delete stringDatabase;
    stringDatabase = nullptr;
}

// Case-sensitive, from slot 0, skipping empty and unnamed slots.
int Parameters::FindParameterByName(const char* name) const {
    if (!name) {
        return -1;
    }
    for (int i = 0; i < GetSize(); ++i) {
        const InternalParam* param = values[i].get();
        if (param && param->name && std::strcmp(param->name, name) == 0) {
            return i;
        }
    }
    return -1;
}

int Parameters::GetNumParameters() const {
    return static_cast<int>(
        std::count_if(values.begin(), values.end(), [](const auto& p) { return p != nullptr; }));
}

int Parameters::GetNextAvailableParameterId() const {
    const auto free = std::find(values.begin(), values.end(), nullptr);
    return free == values.end() ? -1 : static_cast<int>(free - values.begin());
}

const Parameters::InternalParam* Parameters::GetParameter(int id) const {
    return IsValidId(id) ? values[id].get() : nullptr;
}

const u8* Parameters::StartData(int id, DataType type) const {
    const InternalParam* param = GetParameter(id);
    return param && param->dataType == type ? param->data.get() : nullptr;
}

// The dynamic half begins one value size in: byte 12 of a Vector3 slot's 24.
const u8* Parameters::ActiveData(int id, DataType type) const {
    const u8* start = StartData(id, type);
    return start && WritesDynamic() ? start + GetDataTypeSize(type) : start;
}

void Parameters::StoreValue(int id, DataType type, const void* value) {
    const u32 size = GetDataTypeSize(type);
    std::unique_ptr<InternalParam>& slot = values[id];
    if (!slot) {
        slot = std::make_unique<InternalParam>();
    }
    // A slot that held another type is made anew for this one rather than overrun.
    if (!slot->data || slot->dataType != type) {
        // Never under four bytes, so GetHashCode can read a word: a bool slot gets 4 (2 used), a
        // float 8, a Vector4 32; make_unique<u8[]> zeroes them.
        slot->data = std::make_unique<u8[]>(std::max(2 * size, MIN_STORAGE));
        slot->dataType = type;
        std::memcpy(slot->data.get(), value, size);
        std::memcpy(slot->data.get() + size, value, size);
        return;
    }
    // Same type: only the current mode's half changes, e.g. bytes 4 to 7 of a float slot in
    // dynamic mode.
    std::memcpy(slot->data.get() + (WritesDynamic() ? size : 0), value, size);
}

int Parameters::AddValue(const char* name, DataType type, const void* value, int id) {
    if (id < 0) {
        id = FindParameterByName(name);
        if (id < 0) {
            id = GetNextAvailableParameterId();
        }
    }
    if (!IsValidId(id)) {
        Error("Parameters: no slot for the parameter %s\n", name ? name : "");
        return -1;
    }
    StoreValue(id, type, value);
    // Observers are told before the name and serialize flag are set, so a new slot is still
    // unnamed during the call.
    OnChanged(id);
    values[id]->name = name ? CheckStringDatabase(name) : nullptr;
    // Every AddParameter turns saving back on, even after SetSerializable(id, false).
    values[id]->serialize = true;
    return id;
}

int Parameters::AddParameter(const char* name, float value, int id) {
    return AddValue(name, TYPE_FLOAT, &value, id);
}
int Parameters::AddParameter(const char* name, int value, int id) {
    return AddValue(name, TYPE_INT, &value, id);
}
int Parameters::AddParameter(const char* name, bool value, int id) {
    return AddValue(name, TYPE_BOOL, &value, id);
}
int Parameters::AddParameter(const char* name, const Color& value, int id) {
    return AddValue(name, TYPE_COLOR, &value, id);
}
int Parameters::AddParameter(const char* name, const Vector2& value, int id) {
    return AddValue(name, TYPE_VECTOR2, &value, id);
}
int Parameters::AddParameter(const char* name, const Vector3& value, int id) {
    return AddValue(name, TYPE_VECTOR3, &value, id);
}
int Parameters::AddParameter(const char* name, const Vector4& value, int id) {
    return AddValue(name, TYPE_VECTOR4, &value, id);
}

// Leaves name and serialize alone: a slot this creates stays unnamed and, serialize being false,
// is never saved or loaded.
void Parameters::SetValue(int id, bool value) {
    if (IsValidId(id)) {
        StoreValue(id, TYPE_BOOL, &value);
        OnChanged(id);
    }
}

void Parameters::SetValue(int id, const Color& value) {
    if (IsValidId(id)) {
        StoreValue(id, TYPE_COLOR, &value);
        OnChanged(id);
    }
}

void Parameters::SetSerializable(int id, bool serialize) {
    if (IsValidId(id) && values[id]) {
        values[id]->serialize = serialize;
    }
}

void Parameters::SetSerializeHint(int id, const char* hint) {
    if (IsValidId(id) && values[id]) {
        values[id]->serializeHint = hint;
    }
}

// Overwrites each used dynamic half with its start half, whatever the mode; observers are not
// told.
void Parameters::CopyStartToDynamicValues() {
    for (auto& param : values) {
        if (param) {
            const u32 size = GetDataTypeSize(param->dataType);
            std::memcpy(param->data.get() + size, param->data.get(), size);
        }
    }
}

void Parameters::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("Parameters", name);
    SerializeAllParameters(serializer);
    serializer->SectionEnd();
}

void Parameters::SerializeAllParameters(Serializer* serializer) {
    for (auto& param : values) {
        if (param) {
            SerializeParam(serializer, *param);
        }
    }
    // One notification with id -1 after the whole table, on writes too.
    OnChanged(-1);
}

namespace {

// The serializer works on typed fields; the slot's bytes go through a typed copy.
template <typename T>
void UpdateTyped(Serializer* serializer, const char* key, u8* data) {
    // The u8 storage has no alignment for T, so the value goes through a local copy; on a write
    // the copy back changes nothing.
    T value;
    std::memcpy(static_cast<void*>(&value), data, sizeof(T));
    serializer->Update(key, &value);
    std::memcpy(data, static_cast<const void*>(&value), sizeof(T));
}

}  // namespace

void Parameters::SerializeParam(Serializer* serializer, InternalParam& param) {
    if (!param.serialize) {
        return;
    }
    if (param.serializeHint) {
        serializer->Hint(param.serializeHint, "");
    }
    // With the Serializer defaults (to disk, not updating) this is true exactly when reading.
    const bool copyBack =
        serializer->IsReading() && (serializer->IsSerializingToDisk() || !serializer->IsUpdating());
    const char* key = param.name ? param.name : "";
    u8* start = param.data.get();
    switch (param.dataType) {
        case TYPE_FLOAT:
            UpdateTyped<float>(serializer, key, start);
            break;
        case TYPE_BOOL:
            UpdateTyped<bool>(serializer, key, start);
            break;
        case TYPE_INT:
            UpdateTyped<int>(serializer, key, start);
            break;
        case TYPE_COLOR:
            UpdateTyped<Color>(serializer, key, start);
            break;
        case TYPE_VECTOR2:
            UpdateTyped<Vector2>(serializer, key, start);
            break;
        case TYPE_VECTOR3:
            UpdateTyped<Vector3>(serializer, key, start);
            break;
        case TYPE_VECTOR4:
            UpdateTyped<Vector4>(serializer, key, start);
            break;
        default:
            return;
    }
    // A loaded value becomes the dynamic one too; a key the file lacks leaves the start value,
    // which still overwrites the dynamic half.
    if (copyBack) {
        const u32 size = GetDataTypeSize(param.dataType);
        std::memcpy(start + size, start, size);
    }
}

void Parameters::OnChanged(int id) {
    // A copy: an observer may stop watching from its notification.
    const std::vector<Observer*> notified = observers;
    for (Observer* observer : notified) {
        observer->OnParametersChanged(this, id);
    }
}

void Parameters::AddObserver(Observer* observer) {
    // Null and duplicates are ignored, so each observer is told once per change.
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void Parameters::RemoveObserver(Observer* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

Parameters& Parameters::operator=(const Parameters& other) {
    if (this == &other) {
        return *this;
    }
    // Slot i of other goes to slot i here; one past this table's size is reported by AddValue and
    // skipped.
    for (int i = 0; i < other.GetSize(); ++i) {
        const InternalParam* param = other.values[i].get();
        if (param) {
            // Other's start value: a new or retyped slot takes it as both halves, a same-type slot
            // only into the current mode's half.
            AddValue(param->name, param->dataType, param->data.get(), i);
        }
    }
    return *this;
}

u32 Parameters::GetHashCode() const {
    // Example: one float slot holding 1.0f (bits 0x3F800000) gives 0x12345678 ^ 0x3F800000 =
    // 0x2DB45678; the dynamic half never counts for it.
    u32 hash = 0x12345678;
    for (const auto& param : values) {
        if (param) {
            u32 word;
            std::memcpy(&word, param->data.get(), sizeof(word));
            hash ^= word;
        }
    }
    return hash;
}
