/*
 * Passes each cast request on: queries and additions for one cast go to the given cast, while the
 * list of casts, lookup by name and creation of objects by class name go to the cast manager
 * singleton. It holds no state of its own.
 */
#include "Library/Main/CastManagerAccess.h"

#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"

std::vector<Cast*> CastManagerAccess::GetAllCasts() const {
    return CastManager::Instance()->GetAllCasts();
}

u32 CastManagerAccess::GetMemberCount(Cast* cast) const {
    return cast->GetMemberCount();
}

CastMember* CastManagerAccess::GetMember(Cast* cast, u32 index) const {
    return cast->GetMember(index);
}

CastMember* CastManagerAccess::FindMember(Cast* cast, const char* name, int num) const {
    return cast->FindMember(name, num);
}

CastMember* CastManagerAccess::FindMember(Cast* cast, Object* object) const {
    return cast->FindMember(object);
}

Object* CastManagerAccess::CreateDynamicObject(Cast* cast, const char* className,
                                               const char* objectName) const {
    return CastManager::Instance()->CreateDynamicObject(cast, className, objectName);
}

Cast* CastManagerAccess::GetCast(const char* name) const {
    // The name is wrapped in a String for the manager's lookup.
    return CastManager::Instance()->GetCast(String(name));
}

void CastManagerAccess::AddMember(Cast* cast, Object* object, const char* name, bool dynamic,
                                  bool callObservers) const {
    cast->AddMember(object, name, dynamic, callObservers);
}
