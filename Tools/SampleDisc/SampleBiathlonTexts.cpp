/*
 * Returns biathlon's two texts for one language: the total line is a printf format taking minutes,
 * two-digit seconds and hundredths, and the sprint's call is plain.
 */
#include "Tools/SampleDisc/SampleBiathlonTexts.h"

#include <algorithm>

namespace {

struct Language {
    // Minutes, seconds and hundredths, in that order.
    const char* total;
    const char* sprint;
};

const Language LANGUAGES[] = {
    {"Total time %d:%02d.%02d", "Sprint!"},
    {"Gesamtzeit %d:%02d.%02d", "Endspurt!"},
    {"Temps total %d:%02d.%02d", "Sprint !"},
    {"Tiempo total %d:%02d.%02d", "\xA1" "Esprint!"},
    {"Tempo totale %d:%02d.%02d", "Volata!"},
};

}  // namespace

std::vector<std::pair<int, std::string>> SampleBiathlonTexts::Texts(int language) {
    // An out-of-range language is clamped: -1 gives the first entry, 7 the fifth.
    const Language& l = LANGUAGES[std::clamp(language, 0, 4)];
    return {{TOTAL_TIME, l.total}, {SPRINT, l.sprint}};
}
