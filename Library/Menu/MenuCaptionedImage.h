#pragma once
#include "Library/Menu/MenuHighlight.h"
#include "Library/Menu/MenuImage.h"

class MenuText;

// What buttons and switches share: an image with a caption it owns and a highlight effect,
// its own copy of an effect of its menu, started while the item is selected. The caption is
// not a child: it takes the item's states and place every frame.
class MenuCaptionedImage : public MenuImage {
public:
    MenuCaptionedImage();
    ~MenuCaptionedImage() override;

    void InstantiateEffects() override;
    void UnloadAssets() override;
    void ClearEffects() override;
    MenuEffect* StartEventEffect(EventType type) override;
    void SetMenu(Menu* newMenu) override;

    void InstantiateHightlightEffect();
    MenuText* GetCaption() const { return staticText; }
    MenuEffect* GetHighlightEffect() const { return highlight.Get(); }

    String highlightEffectName;

protected:
    // The keys of a section of the class's name: the highlight effect's name, the caption's
    // keys and then the whole image section.
    void SerializeCaptioned(Serializer* serializer, const char* className, const char* section);
    // The item's seven bool states and aligned rectangle, given to the caption.
    void CaptionFollows();

    MenuText* staticText;
    MenuHighlight highlight;
};
