/*
 * Implements the helpers the main-menu screens use on items from menu files. Each one checks or
 * casts its item and does nothing when it is null or of another class. Texts go to a text item
 * itself or to a captioned image's caption. Frame numbers are clamped into the image's own frames.
 */
#include "Game/GameStates/MainMenu/ScreenItems.h"

#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuCaptionedImage.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuMessage.h"
#include "Library/Menu/MenuText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* FOOTER_VARIABLE = "%FooterText%";

// The text an item shows: a text item's own, a button's caption.
MenuText* TextOf(MenuItem* item) {
    // A text item is used as it is.
    if (auto* const text = dynamic_cast<MenuText*>(item)) {
        return text;
    }
    // Otherwise a captioned image lends its caption; any other class gets null.
    const auto* const captioned = dynamic_cast<MenuCaptionedImage*>(item);
    return captioned != nullptr ? captioned->GetCaption() : nullptr;
}

int LastFrame(const MenuImage& image, int frame) {
    // Clamps into 0 to the last frame. With 3 frames, 5 gives 2 and -1 gives 0. With no frames,
    // the min gives -1 and the max still lifts it to 0.
    return std::max(0, std::min(frame, image.GetFrameCount() - 1));
}

}  // namespace

ScreenItems::Name::Name(const char* format, int value) {
    // snprintf cuts a longer name to NAME_SIZE - 1 characters and always ends it, so the buffer
    // never overflows.
    std::snprintf(text, sizeof(text), format, value);
}

ScreenItems::Name::Name(const char* format, const char* value) {
    std::snprintf(text, sizeof(text), format, value);
}

void ScreenItems::SetVisible(MenuItem* item, bool visible) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_VISIBLE, visible, false);
    }
}

void ScreenItems::SetSelectable(MenuItem* item, bool selectable) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_SELECTABLE, selectable, false);
    }
}

void ScreenItems::SetEnabled(MenuItem* item, bool enabled) {
    if (item != nullptr) {
        item->SetBoolState(MenuItem::STATE_ENABLED, enabled, false);
    }
}

void ScreenItems::SetButtonFrames(MenuItem* item, int defaultFrame, int highlightFrame) {
    auto* const button = dynamic_cast<MenuButton*>(item);
    if (button != nullptr) {
        button->SetDefaultFrame(LastFrame(*button, defaultFrame));
        button->SetHighlightFrame(LastFrame(*button, highlightFrame));
    }
}

void ScreenItems::SetImageFrame(MenuItem* item, int frame) {
    auto* const image = dynamic_cast<MenuImage*>(item);
    if (image != nullptr) {
        image->SetFrame(LastFrame(*image, frame));
    }
}

void ScreenItems::SetText(MenuItem* item, const char* text) {
    MenuText* const target = TextOf(item);
    if (target != nullptr) {
        target->textId = -1;
        target->text = text;
    }
}

void ScreenItems::SetTextId(MenuItem* item, int textId) {
    MenuText* const target = TextOf(item);
    if (target != nullptr) {
        // The literal text is emptied, so the id alone decides what shows.
        target->text = "";
        target->textId = textId;
    }
}

void ScreenItems::ClearFooter(Menu* menu) {
    if (menu != nullptr) {
        // The footer is a menu variable, so emptying it clears the footer text wherever it
        // appears.
        menu->SetVariable(FOOTER_VARIABLE, "");
    }
}

void ScreenItems::SelectOnly(Menu* menu, const char* itemName) {
    if (menu != nullptr) {
        menu->DeselectAll();
        menu->Select(itemName, false);
    }
}

const char* ScreenItems::Parameter(const void* data) {
    const auto* const message = static_cast<const MenuMessage*>(data);
    // A null message and a message without data both give "", so callers never get null.
    return message != nullptr && message->data != nullptr ? message->data : "";
}
