#pragma once
#include "Game/GameStates/CreditLines.h"
#include "Library/Text/TextManager.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <string>
#include <utility>
#include <vector>

// A text database of nothing but the credit lines "Line 0" to "Line n - 1", in place of the
// texts loaded.
inline void UseCreditTexts(int lines) {
    std::vector<std::pair<int, std::string>> texts;
    for (int i = 0; i < lines; ++i) {
        texts.emplace_back(CreditLines::FIRST_CREDIT_TEXT + i, "Line " + std::to_string(i));
    }
    TextManager::Instance()->Exit();
    const std::string database = TextDatabaseWriter::Write(texts);
    TextManager::Instance()->AddText(database.data(), database.size());
}
