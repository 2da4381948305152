/*
 * Menu item that owns a heap-allocated SnowFlakes. The item's update and render hooks forward to
 * it, passing the traversal's frame time. Its settings are read and written inside a "SnowFlakes"
 * section, ahead of the common item fields.
 */
#include "Game/GameStates/MainMenu/MenuFlakes.h"

#include "Game/GameStates/MainMenu/SnowFlakes.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

MenuFlakes::MenuFlakes() : flakes(new SnowFlakes()) {}

MenuFlakes::~MenuFlakes() {
    delete flakes;
}

void MenuFlakes::Register() {
    FactoryRegister<MenuItem, MenuFlakes>::RegisterOnce(CLASS_NAME);
    FactoryRegister<Object, MenuFlakes>::RegisterOnce(CLASS_NAME);
}

void MenuFlakes::Serialize(Serializer* serializer, const char* section) {
    // The flakes' settings and the item's own share one section, which is closed once both are
    // through.
    serializer->Section("SnowFlakes", section);
    flakes->Serialize(serializer, section);
    MenuItem::Serialize(serializer, section);
    serializer->SectionEnd();
}

void MenuFlakes::DoUpdate(MenuTraversalState* state) {
    flakes->Update(state->deltaTime);
}

void MenuFlakes::DoRender(MenuTraversalState*) {
    flakes->Render();
}
