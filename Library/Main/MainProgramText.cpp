/*
 * Brings up the text display, gives it a debug font loaded from the common font path, then loads
 * the text database of the configured language.
 */
#include "Library/CommonSettings.h"
#include "Library/Main/MainProgram.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

void MainProgram::InitText() {
    TextDisplay::Instance()->Init();
    const CommonSettings* settings = CommonSettings::Instance();
    {
        // The font's memory is charged to the fonts group until this scope closes.
        const AllocScope scope({.group = ALLOCGROUP_FONTS});
        debugFont = new Font();
        debugFont->Create((settings->fontTexturePath + "debug.tga").c_str(), Font::CHARSET_EUROPE);
    }
    TextDisplay::Instance()->AddFont("debug", debugFont);
    TextManager::Instance()->Init(settings->language);
}
