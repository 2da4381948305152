#include "Library/Menu/MenuHelper.h"

MenuHelper::~MenuHelper() = default;

void MenuHelper::Init() {
    curveCount = CURVE_COUNT;
}

void MenuHelper::Exit() {
    curveCount = 0;
}
