/*
 * Keeps a cast's members in a vector of CastMember in the order they were added and finds them by
 * linear search, by object or by name. Pointers to members point into that vector, so any add or
 * removal can invalidate them. Hierarchies come from names alone: a member belongs under another
 * when its name starts with the other's name and "|".
 */
#include "Library/Main/Cast.h"

#include "Library/Base/Object.h"
#include "Library/Base/ObjectHierarchy.h"
#include "Library/Main/CastManager.h"

#include <cstring>
#include <strings.h>
#include <utility>

Cast::Cast(String castName, String path, Group group)
    : castName(std::move(castName)), path(std::move(path)), group(group) {}

// The name marks the cast as gone for anyone who still looks at it by mistake.
Cast::~Cast() {
    castName = "!DELETED!";
    members.clear();
}

CastMember* Cast::AddMember(Object* object, const char* name, bool dynamic, bool callObservers) {
    if (object != nullptr) {
        object->SetName(name);
    }
    members.push_back(CastMember{object, dynamic});
    CastMember* const member = &members.back();
    if (callObservers) {
        CastManager::Instance()->OnMemberAdded(this, member, dynamic);
    }
    return member;
}

bool Cast::RemoveMember(Object* object) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->object == object) {
            // The return comes right after the erase, because the erased iterator is no longer
            // valid; only the first match goes.
            members.erase(it);
            return true;
        }
    }
    return false;
}

void Cast::RemoveMember(int index) {
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    if (index >= 0 && static_cast<std::size_t>(index) < members.size()) {
        members.erase(members.begin() + index);
    }
}

void Cast::Clear(bool deleteObjects) {
    if (deleteObjects) {
        for (CastMember& member : members) {
            delete member.object;
        }
    }
    // Swapping with an empty vector frees the storage as well, which clear in the destructor does
    // not.
    std::vector<CastMember>().swap(members);
}

CastMember* Cast::GetMember(unsigned int index) {
    return index < members.size() ? &members[index] : nullptr;
}

CastMember* Cast::FindMember(const char* name, int num) const {
    if (name == nullptr) {
        return nullptr;
    }
    int found = 0;
    for (const CastMember& member : members) {
        // Members with no object or no name never match.
        const char* const memberName = member.object ? member.object->GetName() : nullptr;
        if (memberName != nullptr && strcasecmp(memberName, name) == 0) {
            // Example: for members "a", "b", "A", the name "a" with num 1 gives the third member.
            if (found == num) {
                return const_cast<CastMember*>(&member);
            }
            ++found;
        }
    }
    return nullptr;
}

CastMember* Cast::FindMember(Object* object) const {
    for (const CastMember& member : members) {
        if (member.object == object) {
            return const_cast<CastMember*>(&member);
        }
    }
    return nullptr;
}

bool Cast::IsChild(const char* parentName, const char* childName) const {
    if (parentName == nullptr || childName == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(parentName);
    // Example: parent "Root" takes "Root|Arm" but not "Rootx" or "Root", whose character at length
    // is 'x' or '\0'. An empty parent takes only names starting with "|".
    return std::strncmp(childName, parentName, length) == 0 && childName[length] == '|';
}

ObjectHierarchy* Cast::CreateHierarchy(Object* object) {
    // With a null or unnamed object the root name is "", so only members named "|..." are
    // inserted.
    const char* const name = object && object->GetName() ? object->GetName() : "";
    auto* const hierarchy =
        new ObjectHierarchy(object, name, static_cast<u32>(std::strlen(name)));
    for (const CastMember& member : members) {
        if (member.object == nullptr || member.object == object) {
            continue;
        }
        const char* const memberName = member.object->GetName();
        if (IsChild(name, memberName)) {
            hierarchy->Insert(memberName, member.object);
        }
    }
    return hierarchy;
}
