#pragma once
#include "Library/Message/MessageListener.h"
#include "Library/ParamEntry.h"
#include "Library/Util/String.h"

#include <vector>

// A screen or discipline of the game: the program object creates it by class name, starts it
// with a list of named parameters, updates and draws it, and destroys it when the game moves
// on. Its life: created, SetInitParameters, InitSound, Init, two updates of no time, then
// frames of Update, Render and Render2d; ExitSound halfway through the fade-out, Exit, delete.
class GameState : public MessageListener {
public:
    // One start parameter of a state, such as the level name under "level".
    using ParamEntry = ::ParamEntry;

    ~GameState() override = default;

    virtual void SetInitParameters(const std::vector<ParamEntry>& params);
    virtual bool Init() = 0;
    virtual bool Exit() = 0;
    virtual void InitSound();
    virtual void ExitSound();
    virtual void Reset();
    virtual bool Update(float deltaTime) = 0;
    // 3D drawing.
    virtual bool Render() = 0;
    // 2D drawing, inside or outside a 2D pass of the program object (overlays open their own).
    virtual bool Render2d() = 0;
    // The name the state is registered under in the game-state factory.
    virtual const char* GetClassName() = 0;
    virtual bool SystemMessage(const char* name, void* data1, void* data2) = 0;
    virtual bool IsInitialized() const { return isInitialized; }

protected:
    bool isInitialized = false;
};
