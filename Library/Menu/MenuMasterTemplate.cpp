/*
 * Keeps the master frame's title in step with titleId. When the embedded menu changes, its "Title"
 * item is looked up and kept only if it is a text item. After the container's own update, each
 * update copies the text for titleId into that item.
 */
#include "Library/Menu/MenuMasterTemplate.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuText.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Text/TextManager.h"

#include <cstring>

MenuMasterTemplate::MenuMasterTemplate() : MenuContainer(String(MASTER_MENU)) {}

void MenuMasterTemplate::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Update("titleId", &titleId);
    SerializeContainer(serializer, MenuContainer::CLASS_NAME);
    serializer->SectionEnd();
}

void MenuMasterTemplate::OnEmbeddedMenuChanged() {
    Menu* const embedded = GetEmbeddedMenu();
    // A missing menu, a missing item, or an item that is not a MenuText leaves titleItem null, and
    // the title is then left untouched.
    MenuItem* const title = embedded != nullptr ? embedded->GetItem(TITLE_ITEM) : nullptr;
    titleItem = dynamic_cast<MenuText*>(title);
}

void MenuMasterTemplate::DoUpdate(MenuTraversalState* state) {
    MenuContainer::DoUpdate(state);
    if (titleItem == nullptr || titleId == KEEP_TITLE) {
        return;
    }
    // Set only when it differs: a steady frame allocates nothing.
    const char* const title = TextManager::Instance()->GetText(titleId, 0);
    if (std::strcmp(titleItem->text.c_str(), title) != 0) {
        titleItem->text = title;
    }
}
