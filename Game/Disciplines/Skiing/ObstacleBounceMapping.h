#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/String.h"

#include <vector>

// How hard the tube rider bounces off each kind of obstacle: a table from obstacle model
// names to bounce factors, read from the event's settings.
class ObstacleBounceMapping : public Object {
public:
    static constexpr const char* CLASS_NAME = "ObstacleBounceMapping";
    // A settings file names its own entry count; more than this are not believed.
    static constexpr int MAX_ENTRIES = 256;
    // Entries are written (and read first) under this name, with their index from 0.
    static constexpr const char* ENTRY_KEY = "Matching%d";
    // Older event files name their entries so; they are read when the first name finds none.
    static constexpr const char* OLD_ENTRY_KEY = "Matching%dModelName";

    // One row of the table.
    class Matching : public Object {
    public:
        static constexpr const char* CLASS_NAME = "Matching";

        void Serialize(Serializer* serializer, const char* name) override;

        String modelName;
        float bounceFactor = 1.0f;
    };

    ObstacleBounceMapping() = default;

    static void Register();

    void Serialize(Serializer* serializer, const char* name) override;

    // The factor of the first entry whose model name equals the name without regard to case;
    // 1.0 when none does.
    float GetBounceFactor(const String& modelName) const;

    std::vector<Matching> matching;

private:
    void ReadEntries(Serializer* serializer, int count);
    void UpdateEntries(Serializer* serializer, int count);
    void WriteEntries(Serializer* serializer);
};
