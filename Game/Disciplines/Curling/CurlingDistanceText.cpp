/*
 * Builds the slide's distance line by writing, through snprintf so it is cut to fit, the text
 * before the first "%distance%", the distance with two decimals, then the rest.
 */
#include "Game/Disciplines/Curling/CurlingDistanceText.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char FIELD[] = "%distance%";

}  // namespace

void CurlingDistanceText::Write(char* out, std::size_t size, const char* format, float distance) {
    if (out == nullptr || size == 0) {
        return;
    }
    if (format == nullptr) {
        out[0] = '\0';
        return;
    }
    const char* const field = std::strstr(format, FIELD);
    if (field == nullptr) {
        // Passing the text through "%s" keeps any percent sign in it from being read as a
        // conversion.
        std::snprintf(out, size, "%s", format);
        return;
    }
    // Example: "Dist %distance% m" with 3.456 gives "Dist 3.46 m"; sizeof FIELD - 1 skips the
    // field's characters without its terminator.
    std::snprintf(out, size, "%.*s%2.2f%s", static_cast<int>(field - format), format, static_cast<double>(distance),
                  field + sizeof FIELD - 1);
}
