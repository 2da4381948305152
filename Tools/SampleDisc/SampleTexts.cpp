#include "Tools/SampleDisc/SampleTexts.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/SampleFonts.h"
#include "Tools/Text/TextDatabaseWriter.h"

namespace {

constexpr int DEBUG_FONT_PIXELS = 16;
constexpr int BODY_FONT_PIXELS = 24;

}  // namespace

std::vector<std::pair<int, std::string>> SampleTexts::Texts(int language) {
    switch (language) {
        case 1:
            return {{SHOWCASE_TITLE, "Winterspiele"},
                    {SHOWCASE_GREETING, "<color 255 220 120>Willkommen</color> im Schnee!"},
                    {SHOWCASE_GREETING, "Gl\xFC" "ckliche Fahrt; bis bald."},
                    {SHOWCASE_LANGUAGE, "Deutsch"}};
        case 2:
            return {{SHOWCASE_TITLE, "Jeux d'hiver"},
                    {SHOWCASE_GREETING, "<color 255 220 120>Bienvenue</color> sur la neige !"},
                    {SHOWCASE_GREETING, "Bonne descente ; \xE0 bient\xF4t."},
                    {SHOWCASE_LANGUAGE, "Fran\xE7" "ais"}};
        case 3:
            return {{SHOWCASE_TITLE, "Juegos de invierno"},
                    {SHOWCASE_GREETING, "<color 255 220 120>\xA1" "Bienvenidos</color> a la nieve!"},
                    {SHOWCASE_GREETING, "Buen descenso; hasta pronto."},
                    {SHOWCASE_LANGUAGE, "Espa\xF1ol"}};
        case 4:
            return {{SHOWCASE_TITLE, "Giochi invernali"},
                    {SHOWCASE_GREETING, "<color 255 220 120>Benvenuti</color> sulla neve!"},
                    {SHOWCASE_GREETING, "Buona discesa; a presto."},
                    {SHOWCASE_LANGUAGE, "Italiano"}};
        default:
            return {{SHOWCASE_TITLE, "Winter Games"},
                    {SHOWCASE_GREETING, "<color 255 220 120>Welcome</color> to the snow!"},
                    {SHOWCASE_GREETING, "Have a good run; see you soon, \"champion\"."},
                    {SHOWCASE_LANGUAGE, "English"}};
    }
}

bool SampleTexts::Write(const std::filesystem::path& root, std::string& error) {
    for (int language = 0; language < 5; ++language) {
        const std::string file = TextDatabaseWriter::Write(Texts(language));
        const std::filesystem::path path = root / "common/Text" / (std::string("text_") + LANGUAGES[language] + ".csv");
        if (!HostFile::MakeParent(path, error) ||
            !HostFile::WriteAll(path, std::vector<std::uint8_t>(file.begin(), file.end()), error)) {
            return false;
        }
    }
    const std::string set = SampleFonts::EuropeanSet();
    return SampleFonts::WriteFont(SampleFonts::DEJAVU_SANS, DEBUG_FONT_PIXELS, set, root / FONT_FOLDER, "debug", false,
                                  error) &&
           SampleFonts::WriteFont(SampleFonts::DEJAVU_SANS, BODY_FONT_PIXELS, set, root / FONT_FOLDER, "normal", true,
                                  error);
}
