#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

class Cast;
class Object;
struct CastMember;

// The casts as the code below them reaches them: the settings loaders fill a cast, the game
// elements walk every cast. The casts sit above both (their manager creates game elements and
// other objects by class name), so neither names cast code; the cast manager installs itself
// here when its code is linked in. Until then there are no casts: nothing is found or created.
class CastAccess {
public:
    virtual ~CastAccess() = default;

    // Every cast, in the manager's table order.
    virtual std::vector<Cast*> GetAllCasts() const = 0;

    virtual u32 GetMemberCount(Cast* cast) const = 0;
    // Null for an index outside the list.
    virtual CastMember* GetMember(Cast* cast, u32 index) const = 0;
    // The num-th member whose object's name equals name without regard to case, or null.
    virtual CastMember* FindMember(Cast* cast, const char* name, int num) const = 0;
    virtual CastMember* FindMember(Cast* cast, Object* object) const = 0;
    // A new object of the class for a settings file, added to the cast; null, reported, when
    // the class is unknown.
    virtual Object* CreateDynamicObject(Cast* cast, const char* className,
                                        const char* objectName) const = 0;
    // The cast of that name; null, reported, when there is none.
    virtual Cast* GetCast(const char* name) const = 0;
    // Names the object and appends it to the cast (Cast::AddMember).
    virtual void AddMember(Cast* cast, Object* object, const char* name, bool dynamic, bool callObservers) const = 0;

    static void Install(const CastAccess* access);
    static const CastAccess* Installed();
};
