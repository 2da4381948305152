#include "Library/Base/ObjectHierarchy.h"

#include <cstring>

ObjectHierarchy::ObjectHierarchy(Object* object, const char* name, u32 nameLength)
    : object(object), name(name), nameLength(nameLength) {}

// Names come from data, so a tree may be as deep as a name has components: it is taken apart
// with a work list instead of recursion, which could run out of stack.
ObjectHierarchy::~ObjectHierarchy() {
    std::vector<ObjectHierarchy*> pending;
    pending.swap(children);
    while (!pending.empty()) {
        ObjectHierarchy* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        node->children.clear();
        delete node;
    }
}

// Walks down one component at a time for the same reason the destructor does not recurse.
void ObjectHierarchy::Insert(const char* path, Object* newObject) {
    ObjectHierarchy* node = this;
    while (path) {
        const u32 front = GetFrontLength(path);
        if (path[front] != '|') {
            node->AddChild(newObject, path, front);
            return;
        }
        ObjectHierarchy* next = node->FindChild(path, front);
        if (!next) {
            next = node->NameEquals(path, front) ? node : node->AddChild(nullptr, path, front);
        }
        node = next;
        path += front + 1;
    }
}

void ObjectHierarchy::Flatten(std::vector<Object*>& objects) const {
    std::vector<const ObjectHierarchy*> pending{this};
    while (!pending.empty()) {
        const ObjectHierarchy* node = pending.back();
        pending.pop_back();
        if (node->object) {
            objects.push_back(node->object);
        }
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
}

u32 ObjectHierarchy::GetFrontLength(const char* path) {
    return path ? static_cast<u32>(std::strcspn(path, "|")) : 0;
}

bool ObjectHierarchy::NameEquals(const char* text, u32 length) const {
    if (length != nameLength) {
        return false;
    }
    return length == 0 || (name && text && std::strncmp(name, text, length) == 0);
}

ObjectHierarchy* ObjectHierarchy::FindChild(const char* text, u32 length) const {
    for (ObjectHierarchy* child : children) {
        if (child->NameEquals(text, length)) {
            return child;
        }
    }
    return nullptr;
}

ObjectHierarchy* ObjectHierarchy::AddChild(Object* childObject, const char* childName,
                                           u32 childNameLength) {
    children.push_back(new ObjectHierarchy(childObject, childName, childNameLength));
    return children.back();
}
