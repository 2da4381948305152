#include "Library/Main/CastManager.h"

#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Main/CastManagerAccess.h"
#include "Library/Main/CastObserver.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Serialization/BinarySerializer.h"

#include <algorithm>
#include <cstring>

unsigned int GameElementId = 0;

namespace {

// Every program that makes a cast links this file (a cast tells its manager about new
// members), so the settings loaders reach the casts from before the first load.
const CastManagerAccess castAccess;
const bool castAccessInstalled = (CastAccess::Install(&castAccess), true);

constexpr const char* LEVEL_CAST_NAME = "Level";
// Class names as some compilers give them at run time ("class Prop").
constexpr const char* CLASS_PREFIX = "class ";
constexpr std::size_t CLASS_PREFIX_LENGTH = 6;


}  // namespace

CastManager::CastManager() : casts(MAX_CASTS) {}

CastManager::~CastManager() {
    Exit();
}

Cast* CastManager::CreateCast(const String& name, const String& savePath, Cast::Group group) {
    if (tableReleased) {
        casts.Init();
        tableReleased = false;
    }
    if (casts.GetSize() >= MAX_CASTS) {
        Error("CastManager: no room for the cast '%s': %u casts exist\n", name.c_str(), MAX_CASTS);
        return nullptr;
    }
    Cast* const cast = new Cast(name, savePath, group);
    casts.Add(name, cast);
    return cast;
}

void CastManager::DestroyCast(const String& castName, bool destroyMembers, bool destroyDynamicOnly) {
    Cast** const found = casts.Get(castName);
    if (found == nullptr) {
        return;
    }
    Cast* const cast = *found;
    if (activeCast == cast) {
        activeCast = nullptr;
    }
    casts.Remove(castName);
    if (destroyMembers) {
        if (destroyDynamicOnly) {
            // Each member leaves the cast before its object goes, so the cast never holds a
            // freed object.
            while (cast->GetMemberCount() > 0) {
                const CastMember member = *cast->GetMember(0);
                cast->RemoveMember(0);
                if (member.dynamic) {
                    delete member.object;
                }
            }
        } else {
            cast->Clear(true);
        }
    }
    delete cast;
}

void CastManager::DestroyGroup(Cast::Group group) {
    // Names first: destroying changes the table being walked.
    std::vector<String> names;
    for (Cast* cast : GetAllCasts()) {
        if (cast->GetGroup() == group) {
            names.push_back(cast->GetName());
        }
    }
    for (const String& name : names) {
        DestroyCast(name, true, true);
    }
}

Cast* CastManager::GetCast(const String& name) {
    Cast* const cast = FindCast(name);
    if (cast == nullptr) {
        Error("CastManager: there is no cast '%s'\n", name.c_str());
    }
    return cast;
}

Cast* CastManager::FindCast(const String& name) {
    Cast** const found = casts.Get(name);
    return found ? *found : nullptr;
}

Cast* CastManager::FindCastFromObject(Object* object) {
    for (auto it = casts.Begin(); !(it == casts.End()); ++it) {
        if (it.GetValue()->FindMember(object) != nullptr) {
            return it.GetValue();
        }
    }
    return nullptr;
}

std::vector<Cast*> CastManager::GetAllCasts() const {
    return casts.GetValueArray();
}

void CastManager::Clear() {
    for (Cast* cast : GetAllCasts()) {
        delete cast;
    }
    casts.Clear();
    activeCast = nullptr;
}

void CastManager::Exit() {
    Clear();
    casts.Exit();
    tableReleased = true;
}

void CastManager::AddObserver(CastObserver* observer) {
    if (observer != nullptr &&
        std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void CastManager::RemoveObserver(CastObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void CastManager::OnMemberAdded(Cast* cast, CastMember* member, bool dynamic) {
    for (CastObserver* observer : observers) {
        observer->OnMemberAdded(cast, member, dynamic);
    }
}

// The binary twin lies under the platform root ("<PP>" for "<CP>", "<PLP>" for "<LP>"), with
// the extension bns, in lower case.
namespace {

String BinaryTwin(const char* path) {
    String pcPath;
    String wiiPath;
    Filename::ConvertCommonToPlatform(Filename::ChangeFilenameExt(path, "bns"), pcPath, wiiPath);
    return wiiPath;
}

} // namespace

void CastManager::LoadSettings(Cast* cast, const char* path) {
    if (cast == nullptr || path == nullptr) {
        return;
    }
    const String wiiPath = BinaryTwin(path);
    if (!BinarySerializer::ParseFile(wiiPath.c_str(), cast) &&
        FileSystem::Instance()->FileExists(path, true)) {
        AsciiSerializer::ParseFile(path, cast, nullptr);
    }
}

// An empty file is as good as none: it gives the cast nothing, and its objects keep what they
// had, which a caller that asks here must not take for settings read.
bool CastManager::SettingsExist(const char* path) const {
    if (path == nullptr) {
        return false;
    }
    return HoldsAnything(BinaryTwin(path).c_str()) || HoldsAnything(path);
}

bool CastManager::HoldsAnything(const char* path) {
    FileSystem* const files = FileSystem::Instance();
    return files->FileExists(path, true) && files->FileLength(path, true) > 0;
}

void CastManager::LoadAllSettings(Cast::Group group) {
    for (Cast* cast : GetAllCasts()) {
        if (cast->GetGroup() == group && !cast->GetPath().IsEmpty()) {
            LoadSettings(cast, cast->GetPath().c_str());
        }
    }
}

Object* CastManager::CreateDynamicObject(Cast* cast, const char* className, const char* objectName) {
    if (className == nullptr) {
        className = "";
    }
    if (std::strncmp(className, CLASS_PREFIX, CLASS_PREFIX_LENGTH) == 0) {
        className += CLASS_PREFIX_LENGTH;
    }
    Object* object = CreateGameElement(cast, className, objectName, nullptr, false);
    if (object == nullptr) {
        object = CreateObject(cast, className, objectName, nullptr, true);
    }
    if (object == nullptr) {
        Error("Could not create Dynamic Object\nclass=<%s> name=<%s>\n", className,
              objectName ? objectName : "");
    }
    return object;
}

template <typename T>
T* CastManager::CreateFromFactory(Cast* cast, const char* type, const char* name,
                                  const char* groupName, bool reportError) {
    T* object = nullptr;
    {
        // Objects made by name are accounted as the level's class instances.
        const AllocScope scope({.group = ALLOCGROUP_LEVEL_CLASS_INSTANCES});
        object = GenericFactory<T>::Instance()->Create(type, reportError);
    }
    if (object == nullptr || !AddCreated(cast, object, type, name, groupName)) {
        return nullptr;
    }
    return object;
}

Object* CastManager::CreateObject(Cast* cast, const char* type, const char* name,
                                  const char* groupName, bool reportError) {
    return CreateFromFactory<Object>(cast, type, name, groupName, reportError);
}

GameElement* CastManager::CreateGameElement(Cast* cast, const char* type, const char* name,
                                            const char* groupName, bool reportError) {
    return CreateFromFactory<GameElement>(cast, type, name, groupName, reportError);
}

bool CastManager::AddCreated(Cast* cast, Object* object, const char* type, const char* name,
                             const char* groupName) {
    ++GameElementId;
    String fullName;
    if (name == nullptr) {
        // Counting on from the raised counter, the first free name is always found: the
        // members are finitely many.
        for (;;) {
            fullName = String(type) + "_" + String(static_cast<int>(GameElementId));
            if (CheckIfNameIsUnique(fullName)) {
                break;
            }
            ++GameElementId;
        }
    } else {
        fullName = name;
    }
    if (groupName != nullptr && groupName[0] != '\0') {
        fullName = String(groupName) + "|" + fullName;
    }
    if (cast == nullptr) {
        cast = FindCast(LEVEL_CAST_NAME);
        if (cast == nullptr) {
            Error("CastManager: no cast '%s' to take '%s'\n", LEVEL_CAST_NAME, fullName.c_str());
            delete object;
            return false;
        }
    }
    cast->AddMember(object, fullName.c_str(), true, false);
    return true;
}

bool CastManager::CheckIfNameIsUnique(const String& name) {
    // Walked in place: a name search runs once per candidate name of every object made.
    for (auto it = casts.Begin(); !(it == casts.End()); ++it) {
        Cast* const cast = it.GetValue();
        for (u32 i = 0; i < cast->GetMemberCount(); ++i) {
            const Object* const object = cast->GetMember(i)->object;
            if (object != nullptr && name == object->GetNameOnly()) {
                return false;
            }
        }
    }
    return true;
}
