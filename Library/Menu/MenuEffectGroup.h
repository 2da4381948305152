#pragma once
#include "Library/Menu/MenuEffect.h"

#include <vector>

// Effects played together as one: every call reaches each child, and the group is finished
// when all of them are. A menu file lists the children as the effect elements inside the
// group's element. The group owns its children.
class MenuEffectGroup : public MenuEffect {
public:
    MenuEffectGroup() = default;
    ~MenuEffectGroup() override;

    // Section "MenuEffectGroup", with no keys of its own.
    void Serialize(Serializer* serializer, const char* section) override;

    void Start() override;
    void End() override;
    void Reset() override;
    void Update(float deltaTime) override;
    // An empty group is finished.
    bool IsFinished() const override;
    // The children's in order; Pop undoes them in reverse order.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;
    // A new empty group: the children of an item's copy come with CopyChildren.
    MenuEffect* Clone() const override;

    // A group read from a menu file takes the effects inside its element as children.
    bool AddChildEffect(MenuEffect* child) override;
    // An item's copy of a group copies the group's children (CopyChildren) and sets them at
    // rest, as the copy itself was set: a fade-in then starts from its start, whatever state
    // the menu's group was in.
    void CloneChildrenFrom(const MenuEffect& source) override;

    // Takes the effect as the last child; null is ignored.
    void AddEffect(MenuEffect* effect);
    // Takes the effect as the last child and names it after the group, its class and a
    // counter, skipping names the menus already use.
    void AddNewEffect(MenuEffect* effect);
    // Adds a clone of every child of other, in order, through AddNewEffect.
    void CopyChildren(const MenuEffectGroup* other);

    unsigned int GetEffectCount() const { return static_cast<unsigned int>(effects.size()); }
    // Null for an index out of range.
    MenuEffect* GetEffect(unsigned int index) const;

private:
    MenuEffectGroup(const MenuEffectGroup& other);

    std::vector<MenuEffect*> effects;
    unsigned int newEffectCount = 0;
};
