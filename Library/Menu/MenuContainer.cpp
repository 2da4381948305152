#include "Library/Menu/MenuContainer.h"

#include "Library/Debug/Debug.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Serialization/Serializer.h"

#include <cstring>

namespace {

// The part of an effect's name after its menu's name: after the last '|', or all of it.
const char* LocalEffectName(const char* name) {
    if (name == nullptr) {
        return "";
    }
    const char* const bar = std::strrchr(name, '|');
    return bar != nullptr ? bar + 1 : name;
}

bool HasEffectNamed(const Menu& menu, const String& fullName) {
    for (const MenuEffect* effect : menu.GetAllEffects()) {
        if (effect->GetName() != nullptr && std::strcmp(effect->GetName(), fullName.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// Whether the menu is the host or holds it, however deeply: embedding it would hang a menu
// below itself.
bool HoldsHost(const Menu* candidate, const Menu* host) {
    for (const Menu* menu = host; menu != nullptr;) {
        if (menu == candidate) {
            return true;
        }
        const MenuItem* const holder = menu->GetEmbeddingContainer();
        menu = holder != nullptr ? holder->GetMenu() : nullptr;
    }
    return false;
}

}  // namespace

MenuContainer::MenuContainer(const String& menuName) : requestedMenu(menuName) {}

MenuContainer::~MenuContainer() {
    // The embedded root item belongs to its own menu: it must leave before the base destroys
    // the children.
    DropMenu();
}

void MenuContainer::Serialize(Serializer* serializer, const char* section) {
    SerializeContainer(serializer, section);
}

void MenuContainer::SerializeContainer(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    MenuKeys::Update(serializer, "menuName", requestedMenu);
    serializer->Update("copyEffects", &copyEffects);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
}

void MenuContainer::OnMenuLoaded() {
    MenuItem::OnMenuLoaded();
    ChangeMenu();
}

void MenuContainer::UnloadAssets() {
    if (embeddedMenu != nullptr) {
        DropMenu();
        OnEmbeddedMenuChanged();
    }
    MenuItem::UnloadAssets();
}

void MenuContainer::OnMenuLost(Menu* lostMenu) {
    if (lostMenu != nullptr && lostMenu == embeddedMenu) {
        DropMenu();
        OnEmbeddedMenuChanged();
    }
}

void MenuContainer::OnEmbeddedMenuChanged() {}

void MenuContainer::ChangeMenu() {
    if (requestedMenu.IsEmpty() || requestedMenu == menuName) {
        return;
    }
    DropMenu();
    GrabMenu(requestedMenu);
    OnEmbeddedMenuChanged();
}

void MenuContainer::GrabMenu(const String& name) {
    Menu* const grabbed = MenuManager::Instance()->LoadMenu(name.c_str(), false);
    if (grabbed == nullptr) {
        return;
    }
    if (HoldsHost(grabbed, menu)) {
        Warning("Menu container '%s' cannot show the menu '%s', which holds the container itself\n",
                GetName() != nullptr ? GetName() : "", name.c_str());
        return;
    }
    if (MenuItem* const holder = grabbed->GetEmbeddingContainer()) {
        if (holder == this) {
            return;
        }
        holder->OnMenuLost(grabbed);
    }
    embeddedMenu = grabbed;
    menuName = name;
    menuRootItem = grabbed->GetRootItem();
    grabbed->SetEmbeddingContainer(this);
    AddChild(menuRootItem);
    if (copyEffects && menu != nullptr) {
        CopyEffectsFrom(*grabbed);
        menu->GetRootItem()->InstantiateEffects();
    }
}

void MenuContainer::CopyEffectsFrom(const Menu& source) {
    const char* const hostName = menu->GetName() != nullptr ? menu->GetName() : "";
    for (const MenuEffect* effect : source.GetAllEffects()) {
        const String copyName = String::Create("%s|%s", hostName, LocalEffectName(effect->GetName()));
        // Lookups by name take the first effect of a name, so a copy from an earlier embedding
        // of the page already serves; another one would only grow the host's list each time
        // the page comes back.
        if (HasEffectNamed(*menu, copyName)) {
            continue;
        }
        MenuEffect* const copy = effect->Clone();
        if (copy == nullptr) {
            continue;
        }
        copy->Reset();
        copy->SetName(copyName.c_str());
        copy->isDynamic = true;
        menu->AddEffect(copy);
    }
}

void MenuContainer::DropMenu() {
    if (embeddedMenu == nullptr) {
        return;
    }
    embeddedMenu->SetEmbeddingContainer(nullptr);
    RemoveChild(menuRootItem);
    menuRootItem = nullptr;
    embeddedMenu = nullptr;
    menuName = String("");
}
