#pragma once
#include "Library/Serialization/CastMember.h"
#include "Library/Util/String.h"

#include <vector>

class ObjectHierarchy;

// A named list of objects that belong together, with the settings file that fills them.
// Persistent casts live for the whole run; game-state casts only as long as their state.
// Members are kept in the order they were added; casts are small, so they are searched
// linearly.
class Cast {
public:
    enum Group {
        GROUP_PERSISTENT = 0,
        GROUP_GAMESTATE = 1,
        GROUP_COUNT = 2,
    };

    Cast(String castName, String path, Group group);
    // Never deletes objects: whoever destroys the cast decides about its members first.
    ~Cast();
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    // Names the object, appends it and, when callObservers, tells the cast manager. The
    // answer points into the member list and holds only until the list changes.
    CastMember* AddMember(Object* object, const char* name, bool dynamic, bool callObservers);
    // Removes the first member holding the object; false when none does.
    bool RemoveMember(Object* object);
    // An index outside the list removes nothing.
    void RemoveMember(int index);
    // Deletes every member's object when deleteObjects, then empties the list.
    void Clear(bool deleteObjects);

    u32 GetMemberCount() const { return static_cast<u32>(members.size()); }
    // Null for an index outside the list.
    CastMember* GetMember(unsigned int index);
    // The num-th member (0: the first) whose object's name equals name without regard to
    // case; null when there are fewer.
    CastMember* FindMember(const char* name, int num) const;
    CastMember* FindMember(Object* object) const;

    // Whether childName lies below parentName: it begins with parentName followed by "|".
    bool IsChild(const char* parentName, const char* childName) const;
    // A new tree rooted at the object, holding every other member named below it. The caller
    // owns the tree; the members' objects must outlive it.
    ObjectHierarchy* CreateHierarchy(Object* object);

    const String& GetName() const { return castName; }
    const String& GetPath() const { return path; }
    Group GetGroup() const { return group; }
    bool GetDoSave() const { return doSave; }
    // A cast that is only filled by code has nothing to save.
    void SetDoSave(bool value) { doSave = value; }

private:
    std::vector<CastMember> members;
    String castName;
    String path;
    Group group;
    bool doSave = true;
};
