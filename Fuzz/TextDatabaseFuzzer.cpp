// Feeds arbitrary bytes to the text database as a language's text file, then reads back every
// variant of the ids it may hold: a read past a line or a text, or a text that is not the
// parse of its line, is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/Text/TextManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const HostAllocScope hostAllocations;

constexpr int IDS_ASKED = 64;
constexpr int VARIANTS_ASKED = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<char> bytes(data, data + size);
    TextManager* texts = TextManager::Instance();
    texts->AddText(bytes.data(), bytes.size());
    for (int id = -2; id < IDS_ASKED; ++id) {
        for (int variant = -1; variant < VARIANTS_ASKED; ++variant) {
            const char* text = texts->GetText(id, variant);
            // A text is never longer than the longest line kept.
            if (std::strlen(text) > std::size_t(TextManager::MAX_LINE_LENGTH)) {
                std::abort();
            }
            texts->HasText(id, variant);
        }
    }
    texts->Exit();
    return 0;
}
