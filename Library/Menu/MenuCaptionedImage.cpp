/*
 * Gives buttons and switches their caption and highlight. The item owns its MenuText, passes its
 * menu on to it and reads the caption's keys inside its own section. The highlight effect is
 * created from highlightEffectName, started on selection and ended on deselection. It is restored
 * when the menu's effects are cleared, and released on unload and destruction.
 */
#include "Library/Menu/MenuCaptionedImage.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuText.h"
#include "Library/Serialization/Serializer.h"

MenuCaptionedImage::MenuCaptionedImage() : staticText(new MenuText()) {
    SetBoolState(STATE_SELECTABLE, true, false);
    SetBoolState(STATE_INTERACTIVE, true, false);
}

MenuCaptionedImage::~MenuCaptionedImage() {
    highlight.Release(*this);
    delete staticText;
}

void MenuCaptionedImage::SerializeCaptioned(Serializer* serializer, const char* className, const char* section) {
    serializer->Section(className, section);
    MenuKeys::Update(serializer, "HighlightEffect", highlightEffectName);
    // The caption's keys come from the same section as the item's keys, not from a section of its
    // own.
    staticText->MembersSerialize(serializer, section);
    MenuImage::Serialize(serializer, MenuImage::CLASS_NAME);
    serializer->SectionEnd();
}

void MenuCaptionedImage::CaptionFollows() {
    // Every state from 0 up to STATE_COUNT is copied, so the caption matches its item state for
    // state.
    for (int state = 0; state < STATE_COUNT; ++state) {
        const BoolState boolState = static_cast<BoolState>(state);
        staticText->SetBoolState(boolState, GetBoolState(boolState), false);
    }
    staticText->alignedRect = alignedRect;
}

void MenuCaptionedImage::InstantiateHightlightEffect() {
    highlight.Instantiate(*this, highlightEffectName);
}

void MenuCaptionedImage::InstantiateEffects() {
    InstantiateHightlightEffect();
    MenuImage::InstantiateEffects();
}

void MenuCaptionedImage::UnloadAssets() {
    MenuImage::UnloadAssets();
    highlight.Release(*this);
}

void MenuCaptionedImage::ClearEffects() {
    MenuImage::ClearEffects();
    // The highlight belongs to the item, not to the menu's running effects.
    highlight.Restore(*this);
}

MenuEffect* MenuCaptionedImage::StartEventEffect(EventType type) {
    // The base event effect starts first; the highlight's start or end is added on top and does
    // not change what is returned.
    MenuEffect* const started = MenuImage::StartEventEffect(type);
    if (type == ET_SELECTED) {
        highlight.Start();
    } else if (type == ET_DESELECTED) {
        highlight.End();
    }
    return started;
}

void MenuCaptionedImage::SetMenu(Menu* newMenu) {
    MenuImage::SetMenu(newMenu);
    staticText->SetMenu(newMenu);
}
