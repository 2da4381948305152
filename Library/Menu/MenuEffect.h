#pragma once
#include "Library/Base/Object.h"
#include "Library/Math/Vector2.h"

class MenuTraversalState;
class String;

// The base of the effects that animate menu items: a current value that runs forward towards
// a target (Start) or back towards the start (End), advanced by the menu every frame, and
// applied to an item's sub-tree while a pass visits it (Push, undone by Pop). Transforming
// effects push a matrix in every pass; colour effects push a tint in render passes only.
//
// An effect object is shared by every item that starts it, so it keeps no item of its own: the
// item it acts on is the innermost item of the pass (MenuTraversalState::GetLastItem and
// GetLastItemRect). Only an item's fade effect is a private copy, made with Clone.
//
// Menu files create effects by class name; each concrete class registers in the menu-effect
// and the Object factories.
class MenuEffect : public Object {
public:
    MenuEffect() = default;
    // A copy takes the settings and state but not the name: whoever keeps a clone names it.
    MenuEffect(const MenuEffect& other);
    MenuEffect& operator=(const MenuEffect&) = delete;
    ~MenuEffect() override = default;

    // Takes an item's parameter string for its copy of the effect; the base ignores it.
    virtual void SetParams(const String& params);
    // Runs forward, towards the target value.
    virtual void Start() = 0;
    // Runs backward, towards the start value.
    virtual void End() = 0;
    // Jumps to the start value and counts as finished.
    virtual void Reset() = 0;
    // Advances by deltaTime seconds unless finished.
    virtual void Update(float deltaTime) = 0;
    virtual bool IsFinished() const = 0;
    // Applies the current value to the pass for the innermost item's sub-tree.
    virtual void Push(MenuTraversalState* state) const = 0;
    // Undoes exactly what Push did.
    virtual void Pop(MenuTraversalState* state) const = 0;
    // A new effect of the same class with the same settings; the caller owns it.
    virtual MenuEffect* Clone() const = 0;

    // A group of effects takes clones of the children of the group it was cloned from (an
    // item's fade effect copies the menu's group this way); effects without children ignore
    // it.
    virtual void CloneChildrenFrom(const MenuEffect& source);
    // A group of effects takes the effect as its child and answers true; other effects keep
    // no children and answer false (the loader then gives the effect to the menu).
    virtual bool AddChildEffect(MenuEffect* child);

    // Stored for the editor; no behaviour.
    bool isDynamic = false;

protected:
    // The centre of the aligned rectangle of the innermost item of the pass, in its parent's
    // space, about which rotations and scales turn; zero outside every item.
    static Vector2 GetItemCentre(const MenuTraversalState* state);

    // One value running between start and target in time seconds (at once for a time of 0),
    // forward for a positive direction and backward for a negative one. Answers whether the
    // value reached its end, where it then stays. A value whose start equals its target is
    // at its end at once in both directions.
    static bool Advance(float* value, float start, float target, float time, float direction, float deltaTime);
};
