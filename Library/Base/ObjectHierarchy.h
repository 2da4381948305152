#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

class Object;

// A tree built from Object names whose components are separated by "|": an object named
// Parent|Child hangs below the node of Parent. Casts build it, the level's sectors walk it.
//
// A node's name is its component inside the path text it was built from: not a copy and not
// terminated at the component's end. The objects whose names were inserted must therefore
// outlive the tree.
class ObjectHierarchy {
public:
    ObjectHierarchy(Object* object, const char* name, u32 nameLength);
    virtual ~ObjectHierarchy();
    ObjectHierarchy(const ObjectHierarchy&) = delete;
    ObjectHierarchy& operator=(const ObjectHierarchy&) = delete;

    // Files object under path, below this node. Path nodes are shared; leaves never are: two
    // objects of the same full path become two sibling nodes. A path may start with this
    // node's own component.
    void Insert(const char* path, Object* object);
    void SetObject(Object* newObject) { object = newObject; }

    // Appends every node's object that is not null, in pre-order (the node's own, then each
    // child's subtree in insertion order).
    void Flatten(std::vector<Object*>& objects) const;

    // Characters before the first "|" (all of them without one; 0 for null).
    static u32 GetFrontLength(const char* path);
    // Whether this node's component is exactly the first length characters of text.
    bool NameEquals(const char* text, u32 length) const;

    Object* GetObject() const { return object; }
    const char* GetName() const { return name; }
    u32 GetNameLength() const { return nameLength; }
    const std::vector<ObjectHierarchy*>& GetChildren() const { return children; }

private:
    ObjectHierarchy* FindChild(const char* text, u32 length) const;
    ObjectHierarchy* AddChild(Object* childObject, const char* childName, u32 childNameLength);

    Object* object;
    const char* name;
    u32 nameLength;
    // Owned.
    std::vector<ObjectHierarchy*> children;
};
