/*
 * Forwards each effect call to every owned child in list order, with Pop running in reverse so the
 * stacks unwind the way Push filled them. A clone starts with no children. CloneChildrenFrom fills
 * it through CopyChildren and AddNewEffect, which clone each child, give it a name the menu
 * manager does not yet know, and then set the new children at rest.
 */
#include "Library/Menu/MenuEffectGroup.h"

#include "Library/Menu/MenuManager.h"
#include "Library/Serialization/RunTimeClassName.h"
#include "Library/Serialization/Serializer.h"

// Copies only the base settings; leaving the children out keeps two groups from owning, and later
// deleting, the same pointers.
MenuEffectGroup::MenuEffectGroup(const MenuEffectGroup& other) : MenuEffect(other) {}

MenuEffectGroup::~MenuEffectGroup() {
    for (MenuEffect* effect : effects) {
        delete effect;
    }
}

void MenuEffectGroup::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuEffectGroup", section);
    serializer->SectionEnd();
}

void MenuEffectGroup::Start() {
    for (MenuEffect* effect : effects) {
        effect->Start();
    }
}

void MenuEffectGroup::End() {
    for (MenuEffect* effect : effects) {
        effect->End();
    }
}

void MenuEffectGroup::Reset() {
    for (MenuEffect* effect : effects) {
        effect->Reset();
    }
}

void MenuEffectGroup::Update(float deltaTime) {
    for (MenuEffect* effect : effects) {
        effect->Update(deltaTime);
    }
}

bool MenuEffectGroup::IsFinished() const {
    for (const MenuEffect* effect : effects) {
        if (!effect->IsFinished()) {
            return false;
        }
    }
    return true;
}

void MenuEffectGroup::Push(MenuTraversalState* state) const {
    for (const MenuEffect* effect : effects) {
        effect->Push(state);
    }
}

void MenuEffectGroup::Pop(MenuTraversalState* state) const {
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
        (*effect)->Pop(state);
    }
}

MenuEffect* MenuEffectGroup::Clone() const {
    return new MenuEffectGroup(*this);
}

bool MenuEffectGroup::AddChildEffect(MenuEffect* child) {
    AddEffect(child);
    return child != nullptr;
}

void MenuEffectGroup::CloneChildrenFrom(const MenuEffect& source) {
    // Children already present are left as they are; only those appended from here on are reset. A
    // group holding 2 children that copies 3 resets indices 2 to 4.
    const std::size_t first = effects.size();
    // dynamic_cast yields null when source is not a group, which CopyChildren treats as nothing to
    // copy.
    CopyChildren(dynamic_cast<const MenuEffectGroup*>(&source));
    for (std::size_t i = first; i < effects.size(); ++i) {
        effects[i]->Reset();
    }
}

void MenuEffectGroup::AddEffect(MenuEffect* effect) {
    if (effect != nullptr) {
        effects.push_back(effect);
    }
}

void MenuEffectGroup::AddNewEffect(MenuEffect* effect) {
    if (effect == nullptr) {
        return;
    }
    AddEffect(effect);
    const String className = RunTimeClassName::Of(*effect);
    const char* const groupName = GetName() != nullptr ? GetName() : "";
    String name;
    // Copies made for other items may hold the first names already.
    for (;;) {
        // For a group named Intro and a MenuMoveEffect with the counter at 0, this tries
        // Intro|MenuMoveEffect0, then Intro|MenuMoveEffect1 and so on while the name is taken.
        name.Format("%s|%s%d", groupName, className.c_str(), static_cast<int>(newEffectCount));
        if (!MenuManager::Instance()->ItemExists(name)) {
            break;
        }
        ++newEffectCount;
    }
    effect->SetName(name.c_str());
    // Moves the counter past the name just used, so the next child does not test it again.
    ++newEffectCount;
}

void MenuEffectGroup::CopyChildren(const MenuEffectGroup* other) {
    // Copying from itself would append clones to the vector being iterated, and push_back can
    // invalidate that loop.
    if (other == nullptr || other == this) {
        return;
    }
    for (const MenuEffect* effect : other->effects) {
        AddNewEffect(effect->Clone());
    }
}

MenuEffect* MenuEffectGroup::GetEffect(unsigned int index) const {
    return index < effects.size() ? effects[index] : nullptr;
}
