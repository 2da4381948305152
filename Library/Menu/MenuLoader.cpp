/*
 * Builds a menu from its XML file in fixed passes. Elements are first read into a flat list of
 * members named by '|'-joined paths. Effects and items are then linked through the path before
 * their last '|'. Items for other platforms are destroyed next, then whatever did not end up under
 * the menu's root item. The list starts with the menu itself, so the element named as the menu
 * serializes into it, and any other element only becomes an object when it is already a member or
 * carries "dynamic". The menu is marked loaded before its assets load and its load call runs, and
 * it is left hidden.
 */
#include "Library/Menu/MenuLoader.h"

#include "Library/Base/GenericFactory.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuEffectClasses.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/XmlSerializer.h"
#include "Library/Util/String.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// A top element with this tag (case ignored) is only a container: each of its children is read as
// a top-level element with no path prefix.
constexpr const char* DOCUMENT_CONTAINER = "root";

// Whether the file holds the menu's own element: the document itself, or one of the root
// container's. A file emptied, or whose start was overwritten, holds none, and its screen would
// stand without a single item.
bool HoldsMenu(const XmlNode* document, const char* name) {
    if (document == nullptr) {
        return false;
    }
    // Any other top element is itself the menu's element and must carry the menu's name.
    if (strcasecmp(document->nodeName.c_str(), DOCUMENT_CONTAINER) != 0) {
        return strcasecmp(document->GetAttributeValue("name", ""), name) == 0;
    }
    return std::any_of(document->nodes.begin(), document->nodes.end(), [name](const XmlNode* node) {
        return strcasecmp(node->GetAttributeValue("name", ""), name) == 0;
    });
}

bool IsKeptPlatform(int platform) {
    // Only these two values survive HandlePlatform; PC items are dropped there as well, without a
    // report.
    return platform == MenuItem::PLATFORM_ALL || platform == MenuItem::PLATFORM_WII;
}

// The items of the sub-tree, the item first.
void CollectSubTree(MenuItem* item, std::vector<const Object*>& items) {
    // Pre-order over the child links, so the subtree is only complete after SetupHierarchy has
    // made them.
    items.push_back(item);
    for (unsigned int i = 0; i < item->GetChildCount(); ++i) {
        CollectSubTree(item->GetChild(i), items);
    }
}

}  // namespace

String MenuLoader::GetMenuPath(const char* menuName) {
    String path;
    // For "Pause" this gives "<CP>\Menu\Screens\Pause.xml"; a null name gives an empty file name.
    path.Format("<CP>\\Menu\\Screens\\%s.%s", menuName != nullptr ? menuName : "", "xml");
    return path;
}

Menu* MenuLoader::LoadMenu(const char* menuName) {
    MenuManager* const manager = MenuManager::Instance();
    if (manager->IsMenuLoaded(menuName, false)) {
        return manager->GetMenu(menuName, false);
    }
    const String path = GetMenuPath(menuName);
    File* const file = FileSystem::Instance()->OpenReadAscii(path.c_str(), FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        // A missing file is only warned about: the menu is still built, empty, marked loaded and
        // given its load calls.
        Warning("Failed to load settings from '%s'!\n", path.c_str());
    }
    Menu* const menu = LoadMenu(menuName, file);
    if (file != nullptr) {
        FileSystem::Instance()->Close(file);
    }
    return menu;
}

Menu* MenuLoader::LoadMenu(const char* menuName, File* file) {
    MenuManager* const manager = MenuManager::Instance();
    // A null name is treated as the empty name throughout, so it is looked up and created as "".
    const char* const name = menuName != nullptr ? menuName : "";
    if (manager->IsMenuLoaded(name, false)) {
        return manager->GetMenu(name, false);
    }
    // ReadNode creates dynamic objects through the factory by tag name, so every item, menu and
    // effect class must be registered before reading.
    MenuItem::Register();
    Menu::Register();
    MenuEffectClasses::Register();
    // An entry that exists but is not loaded is reused instead of creating a second menu of that
    // name.
    Menu* menu = manager->GetMenu(name, false);
    if (menu == nullptr) {
        menu = manager->CreateNewActiveMenu(String(name));
    }
    std::vector<Member> members;
    // The menu is the only member the file does not create: the element whose path equals the
    // menu's name fills it, and no pass below destroys it.
    members.push_back(Member{menu, false});

    if (file != nullptr) {
        XmlParser parser;
        const std::unique_ptr<XmlNode> document(parser.ParseFile(file, false));
        // A partly parsed file is still used; whatever nodes the parser produced are read.
        if (!parser.IsComplete()) {
            Error("Menu file of \"%s\" is damaged; what could be read is loaded\n", name);
        }
        if (!HoldsMenu(document.get(), name)) {
            Error("Menu file of \"%s\" holds no menu of that name: it is empty or damaged\n", name);
        }
        // Reading goes on even without the menu's own element, so the dynamic objects in the file
        // are still created and placed.
        if (document != nullptr) {
            XmlSerializer serializer(false);
            serializer.SetSourceName(name);
            const String noParent;
            if (strcasecmp(document->nodeName.c_str(), DOCUMENT_CONTAINER) != 0) {
                ReadNode(serializer, document.get(), noParent, members);
            } else {
                for (std::size_t i = 0; i < document->nodes.size(); ++i) {
                    ReadNode(serializer, document->nodes[i], noParent, members);
                }
            }
        }
    }

    // The order matters: HandlePlatform and DiscardStrays destroy whole subtrees through the child
    // links made here, and DiscardStrays finds strays by walking the parent links.
    SetupHierarchy(members, menu);
    HandlePlatform(members);
    DiscardStrays(members, menu);
    // Marked loaded before the load calls, so lookups made during them see a loaded menu.
    manager->SetMenuLoaded(menu);
    // Items make their fade copies and load their textures: menu memory too.
    BeginAllocGroup(ALLOCGROUP_MENU);
    menu->LoadAssets();
    EndAllocGroup();
    // While its loaded string is sent the new menu is the front menu, so its own logics hear it.
    manager->AddToVisibleList(menu);
    menu->OnLoaded();
    // Removed without focus calls, just as it was added without them: the menu stays hidden until
    // it is shown.
    manager->RemoveFromVisibleList(menu, false);
    return menu;
}

void MenuLoader::ReadNode(XmlSerializer& serializer, XmlNode* node, const String& parentName,
                          std::vector<Member>& members) {
    String objectName(node->GetAttributeValue("name", ""));
    // The name is prefixed with the parent's path: "Label" under "Resume" under "Pause" becomes
    // "Pause|Resume|Label". A missing name attribute gives an empty component.
    if (!parentName.IsEmpty()) {
        String path(parentName);
        path.Append("|");
        path.Append(objectName.c_str());
        objectName = std::move(path);
    }
    // Exact, case-sensitive match: an element repeating an earlier path serializes into the same
    // object again, and its keys are read over the earlier ones.
    Object* object = FindMember(members, objectName.c_str());
    if (object == nullptr && node->GetAttributeValueBool("dynamic", false)) {
        BeginAllocGroup(ALLOCGROUP_MENU);
        // The tag is the class name; an unknown class gives null, and the element is skipped.
        object = GenericFactory<Object>::Instance()->Create(node->nodeName.c_str(), true);
        EndAllocGroup();
        if (object != nullptr) {
            object->SetName(objectName.c_str());
            members.push_back(Member{object, true});
        }
    }
    if (object != nullptr) {
        // The serializer reads the keys from the pushed node, which is popped again so the next
        // element reads its own.
        serializer.PushNode(node);
        object->Serialize(&serializer, object->GetName());
        serializer.PopNode();
    }
    // Children are read under this path even when the element itself made no object.
    for (std::size_t i = 0; i < node->nodes.size(); ++i) {
        ReadNode(serializer, node->nodes[i], objectName, members);
    }
}

Object* MenuLoader::FindMember(const std::vector<Member>& members, const char* name) {
    for (const Member& member : members) {
        const char* const memberName = member.object != nullptr ? member.object->GetName() : nullptr;
        if (memberName != nullptr && std::strcmp(memberName, name) == 0) {
            return member.object;
        }
    }
    return nullptr;
}

Object* MenuLoader::GetParent(const std::vector<Member>& members, const char* objName) {
    if (objName == nullptr || objName[0] == '\0') {
        return nullptr;
    }
    // Searching from the second character keeps a leading '|' from giving an empty parent name.
    const char* const separator = std::strrchr(objName + 1, '|');
    if (separator == nullptr) {
        return nullptr;
    }
    // For "Pause|Resume|Label" the length is 12, so the parent is the member named "Pause|Resume",
    // case ignored; a name without '|' has no parent.
    const std::size_t length = static_cast<std::size_t>(separator - objName);
    for (const Member& member : members) {
        const char* const memberName = member.object != nullptr ? member.object->GetName() : nullptr;
        if (memberName != nullptr && std::strlen(memberName) == length && strncasecmp(memberName, objName, length) == 0) {
            return member.object;
        }
    }
    return nullptr;
}

void MenuLoader::SetupHierarchy(std::vector<Member>& members, Menu* menu) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        Object* const object = members[i].object;
        if (MenuEffect* effect = dynamic_cast<MenuEffect*>(object)) {
            MenuEffect* const group = dynamic_cast<MenuEffect*>(GetParent(members, effect->GetName()));
            // Without a parent group, or when the group refuses the effect, it runs on the menu
            // directly, so every effect is placed.
            if (group == nullptr || group == effect || !group->AddChildEffect(effect)) {
                menu->AddEffect(effect);
            }
        } else {
            SetupParent(members, object, menu);
        }
    }
}

void MenuLoader::SetupParent(std::vector<Member>& members, Object* object, Menu* menu) {
    MenuItem* const item = dynamic_cast<MenuItem*>(object);
    if (item == nullptr) {
        return;
    }
    item->SetMenu(menu);
    Object* const parent = GetParent(members, item->GetName());
    // Only an item whose parent path names the menu is added to it; an item whose parent is
    // missing, or is neither the menu nor an item, stays loose for DiscardStrays.
    if (dynamic_cast<Menu*>(parent) == menu && menu != nullptr) {
        menu->AddItem(item);
    } else if (MenuItem* parentItem = dynamic_cast<MenuItem*>(parent)) {
        parentItem->AddChild(item);
    }
}

void MenuLoader::HandlePlatform(std::vector<Member>& members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        MenuItem* const item = dynamic_cast<MenuItem*>(members[i].object);
        if (item != nullptr && !IsKeptPlatform(item->platform)) {
            // PC items are dropped without a report; any other platform value is reported.
            if (item->platform != MenuItem::PLATFORM_PC) {
                Error("Menu item \"%s\" is for platform %d, which is none of ours; it is dropped\n",
                      item->GetName() != nullptr ? item->GetName() : "", static_cast<int>(item->platform));
            }
            // DestroyItem clears the members of the whole subtree, so later iterations skip its
            // descendants instead of destroying them twice.
            DestroyItem(members, item);
        }
    }
}

void MenuLoader::DiscardStrays(std::vector<Member>& members, Menu* menu) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        Object* const object = members[i].object;
        // The menu and the effects are kept, since SetupHierarchy has placed every effect in a
        // group or on the menu.
        if (object == nullptr || object == menu || dynamic_cast<MenuEffect*>(object) != nullptr) {
            continue;
        }
        MenuItem* const item = dynamic_cast<MenuItem*>(object);
        if (item == nullptr) {
            Error("Menu \"%s\": \"%s\" is neither an item nor an effect; it is dropped\n", menu->GetName(),
                  object->GetName());
            delete object;
            members[i].object = nullptr;
            continue;
        }
        // Climbing to the top destroys a loose branch in one call; members cleared by that call
        // are skipped later.
        MenuItem* top = item;
        while (top->GetParent() != nullptr) {
            top = top->GetParent();
        }
        // Items added to the menu hang below its root item, so any other top marks a branch with
        // no place in the menu.
        if (top != menu->GetRootItem()) {
            Error("Menu \"%s\": item \"%s\" has no parent in the menu; it is dropped\n", menu->GetName(),
                  top->GetName() != nullptr ? top->GetName() : "");
            DestroyItem(members, top);
        }
    }
}

void MenuLoader::DestroyItem(std::vector<Member>& members, MenuItem* item) {
    std::vector<const Object*> doomed;
    CollectSubTree(item, doomed);
    for (Member& member : members) {
        // Members are cleared before the delete, so no later pass touches a destroyed object.
        if (std::find(doomed.begin(), doomed.end(), member.object) != doomed.end()) {
            member.object = nullptr;
        }
    }
    // The parent link is cut first so the parent keeps no pointer to the deleted item.
    if (MenuItem* parent = item->GetParent()) {
        parent->RemoveChild(item);
    }
    delete item;
}
