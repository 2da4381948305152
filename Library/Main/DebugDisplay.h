#pragma once
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"

// The settings of the on-screen debug display, which this game does not show: an empty
// section of the "Misc" cast, kept so that the settings files that name it still load.
class DebugDisplay : public Singleton<DebugDisplay>, public Object {
public:
    ~DebugDisplay() override;

    void Serialize(Serializer* serializer, const char* section) override;

private:
    friend class Singleton<DebugDisplay>;
    DebugDisplay() = default;
};
