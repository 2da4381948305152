#pragma once
#include "Library/Main/Cast.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/StringCalcHash.h"

#include <vector>

class CastObserver;
class GameElement;
class Object;

// Numbers the names made for objects created without one ("%s_%d": class name and counter).
// Starts at 0 and only grows.
extern unsigned int GameElementId;

// Creates, finds, loads and destroys the casts, and creates objects by class name for
// settings files and levels. Casts are found by name through a table of MAX_CASTS slots, so
// at most that many exist at once.
class CastManager : public Singleton<CastManager> {
public:
    static constexpr u32 MAX_CASTS = 64;

    ~CastManager() override;

    // A new cast under name (the caller makes sure the name is new). Null, with an error,
    // when MAX_CASTS casts exist already.
    Cast* CreateCast(const String& name, const String& savePath, Cast::Group group);
    // Nothing for an unknown name. With destroyMembers, deletes the members' objects: only
    // the dynamic ones when destroyDynamicOnly (the others belong to code and survive).
    void DestroyCast(const String& castName, bool destroyMembers, bool destroyDynamicOnly);
    // Destroys every cast of the group with its dynamic members.
    void DestroyGroup(Cast::Group group);

    // The cast, which should exist: an unknown name is reported and answers null.
    Cast* GetCast(const String& name);
    // The cast or null.
    Cast* FindCast(const String& name);
    // The first cast (in table order) holding the object, or null.
    Cast* FindCastFromObject(Object* object);
    std::vector<Cast*> GetAllCasts() const;

    // Deletes every cast (not their objects) and empties the table.
    void Clear();
    // Clear, and the table's storage goes too; a cast created later sets up a new one.
    void Exit();

    void SetActiveCast(Cast* cast) { activeCast = cast; }
    Cast* GetActiveCast() const { return activeCast; }

    void AddObserver(CastObserver* observer);
    void RemoveObserver(CastObserver* observer);
    void OnMemberAdded(Cast* cast, CastMember* member, bool dynamic);

    // Fills the cast from its settings: the binary twin of path when one loads, else the
    // text file at path.
    void LoadSettings(Cast* cast, const char* path);
    // Whether LoadSettings finds anything to read for path: its binary twin or the text file,
    // not empty.
    bool SettingsExist(const char* path) const;
    // LoadSettings for every cast of the group that has a path.
    void LoadAllSettings(Cast::Group group);

    // An object for a settings file: the class name may start with "class "; game elements
    // take precedence over plain objects of the same class name. Null, reported, when
    // neither factory knows the class.
    Object* CreateDynamicObject(Cast* cast, const char* className, const char* objectName);
    // A new object of class type added to cast (the cast "Level" when null) as a dynamic
    // member. Without a name it is named "type_N" with the first N from the raised
    // GameElementId that no member of any cast has; groupName, when given, is put in front
    // ("group|name"). Null when the class is unknown or there is no cast to take it.
    Object* CreateObject(Cast* cast, const char* type, const char* name, const char* groupName,
                         bool reportError);
    GameElement* CreateGameElement(Cast* cast, const char* type, const char* name,
                                   const char* groupName, bool reportError);
    // Whether no member of any cast has this short name (the name after its group path).
    bool CheckIfNameIsUnique(const String& name);

private:
    friend class Singleton<CastManager>;
    CastManager();

    // Names and adds an object created by name; deletes it and answers false when there is
    // no cast to take it.
    bool AddCreated(Cast* cast, Object* object, const char* type, const char* name,
                    const char* groupName);
    // The file is there and has a byte in it.
    static bool HoldsAnything(const char* path);
    // CreateObject and CreateGameElement, with the factory of base T.
    template <typename T>
    T* CreateFromFactory(Cast* cast, const char* type, const char* name, const char* groupName,
                         bool reportError);

    HashTable<String, Cast*, StringCalcHash> casts;
    bool tableReleased = false;
    Cast* activeCast = nullptr;
    std::vector<CastObserver*> observers;
};
