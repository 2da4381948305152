#pragma once
#include "Library/Serialization/CastAccess.h"

// The way into the casts for the code below them: the cast manager's table, the casts
// themselves and the manager's creation of objects by class name.
class CastManagerAccess : public CastAccess {
public:
    std::vector<Cast*> GetAllCasts() const override;
    u32 GetMemberCount(Cast* cast) const override;
    CastMember* GetMember(Cast* cast, u32 index) const override;
    CastMember* FindMember(Cast* cast, const char* name, int num) const override;
    CastMember* FindMember(Cast* cast, Object* object) const override;
    Object* CreateDynamicObject(Cast* cast, const char* className,
                                const char* objectName) const override;
    Cast* GetCast(const char* name) const override;
    void AddMember(Cast* cast, Object* object, const char* name, bool dynamic, bool callObservers) const override;
};
