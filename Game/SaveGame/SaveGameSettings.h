#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

// The save file's tunables, a member of the profile's settings: the key the save image is
// scrambled with. It defaults to the key every profile file has been written with, so a
// settings file that names none still reads them; another key makes older files unreadable.
//
// The program uses Instance(); a test or a tool makes its own object to start from the defaults.
class SaveGameSettings : public Singleton<SaveGameSettings>, public Object {
public:
    static constexpr const char* MEMBER_NAME = "Save Game";

    SaveGameSettings();
    ~SaveGameSettings() override;

    void Serialize(Serializer* serializer, const char* name) override;

    // The key to scramble with: the default when the settings leave it empty.
    const char* GetScrambleKey() const;

    String scrambleKey;
};
