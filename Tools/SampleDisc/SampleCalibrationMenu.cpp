/*
 * Builds the balance board calibration menu: its screen XML, its step texts in five languages and
 * a picture for each step. Each picture is drawn on a Canvas by filling shapes in turn, in
 * painting order. Each shape is a predicate on pixel coordinates, and Fill blends the colour by
 * how much of each pixel the shape covers. The PAINTERS table ties each menu image item to its
 * texture file and drawing function, and MenuXml, Draw and Write all walk it, so an entry added
 * there gets its element, its picture and its file. Write writes the screen first and then each
 * texture, and returns false at the first failure.
 */
#include "Tools/SampleDisc/SampleCalibrationMenu.h"

#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

using Keys = std::vector<SampleMenuXml::Attribute>;

// Number of columns in TEXTS. Texts falls back to column 0 for any language outside 0 to 4.
constexpr int CALIBRATION_MENU_LANGUAGES = 5;

// Title and body of each step, ids from the first on, in English, German, French, Spanish and
// Italian.
constexpr std::array<std::array<const char*, CALIBRATION_MENU_LANGUAGES>, SampleCalibrationMenu::TEXT_COUNT> TEXTS = {{
    {"Connect the Balance Board", "Balance Board verbinden", "Connecte la planche", "Conecta la tabla",
     "Collega la pedana"},
    {"Switch the Balance Board on and press the SYNC button under its battery cover.",
     "Schalte das Balance Board ein und dr\xFC" "cke die SYNC-Taste unter dem Batteriefach.",
     "Allume la planche et appuie sur le bouton SYNC sous le couvercle des piles.",
     "Enciende la tabla y pulsa el bot\xF3n SYNC bajo la tapa de las pilas.",
     "Accendi la pedana e premi il pulsante SYNC sotto il coperchio delle batterie."},
    {"Step off the board", "Runter vom Board", "Descends de la planche", "Baja de la tabla", "Scendi dalla pedana"},
    {"Make sure nothing is on the Balance Board, then press A.",
     "Achte darauf, dass nichts auf dem Balance Board liegt, und dr\xFC" "cke A.",
     "V\xE9rifie que rien n'est pos\xE9 sur la planche, puis appuie sur A.",
     "Comprueba que no haya nada sobre la tabla y pulsa A.",
     "Assicurati che non ci sia nulla sulla pedana, poi premi A."},
    {"Setting the zero point", "Nullpunkt wird gesetzt", "R\xE9glage du point z\xE9ro", "Ajustando el punto cero",
     "Impostazione dello zero"},
    {"Please keep off the board.", "Bitte bleib vom Board herunter.", "Reste hors de la planche.",
     "No subas a la tabla.", "Resta fuori dalla pedana."},
    {"Step on the board", "Auf das Board steigen", "Monte sur la planche", "Sube a la tabla", "Sali sulla pedana"},
    {"Step onto the Balance Board and stand still.", "Stell dich auf das Balance Board und halte still.",
     "Monte sur la planche et ne bouge plus.", "Sube a la tabla y qu\xE9" "date quieto.",
     "Sali sulla pedana e resta fermo."},
    {"Nobody detected", "Niemand erkannt", "Personne d\xE9tect\xE9", "No se detecta a nadie", "Nessuno rilevato"},
    {"No weight was detected. Press A to try again.",
     "Es wurde kein Gewicht erkannt. Dr\xFC" "cke A f\xFCr einen neuen Versuch.",
     "Aucun poids d\xE9tect\xE9. Appuie sur A pour r\xE9" "essayer.",
     "No se ha detectado peso. Pulsa A para reintentar.", "Nessun peso rilevato. Premi A per riprovare."},
    {"Measuring", "Messung l\xE4uft", "Mesure en cours", "Midiendo", "Misurazione"},
    {"Stand still with both feet on the board.", "Steh mit beiden F\xFC\xDF" "en still auf dem Board.",
     "Reste immobile, les deux pieds sur la planche.", "Qu\xE9" "date quieto con los dos pies sobre la tabla.",
     "Resta fermo con entrambi i piedi sulla pedana."},
    {"Too heavy", "Zu schwer", "Trop lourd", "Demasiado peso", "Troppo pesante"},
    {"The load exceeds 150 kg. Press A.", "Die Last liegt \xFC" "ber 150 kg. Dr\xFC" "cke A.",
     "La charge d\xE9passe 150 kg. Appuie sur A.", "La carga supera los 150 kg. Pulsa A.",
     "Il carico supera i 150 kg. Premi A."},
    {"Calibration complete", "Kalibrierung abgeschlossen", "Calibrage termin\xE9", "Calibraci\xF3n completada",
     "Calibrazione completata"},
    {"The Balance Board is ready. Press A.", "Das Balance Board ist bereit. Dr\xFC" "cke A.",
     "La planche est pr\xEAte. Appuie sur A.", "La tabla est\xE1 lista. Pulsa A.", "La pedana \xE8 pronta. Premi A."},
    {"Calibration failed", "Kalibrierung fehlgeschlagen", "\xC9" "chec du calibrage", "Error de calibraci\xF3n",
     "Calibrazione non riuscita"},
    {"The Balance Board could not be calibrated. Press A.",
     "Das Balance Board konnte nicht kalibriert werden. Dr\xFC" "cke A.",
     "La planche n'a pas pu \xEAtre calibr\xE9" "e. Appuie sur A.", "No se ha podido calibrar la tabla. Pulsa A.",
     "Non \xE8 stato possibile calibrare la pedana. Premi A."},
    // The empty battery's title is the system message's own text, given with the controller texts.
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Please replace the Balance Board's batteries.", "Bitte wechsle die Batterien des Balance Boards.",
     "Remplace les piles de la planche.", "Cambia las pilas de la tabla.", "Sostituisci le batterie della pedana."},
}};

// ---- the pictures: flat shapes, four samples a pixel for soft edges ----

struct CalibrationMenuRgba {
    // Plain 8-bit channels, not premultiplied. Every colour below has alpha 255, so a fill's
    // coverage alone sets how strongly it blends.
    std::uint8_t r, g, b, a;
};

constexpr CalibrationMenuRgba BOARD = {235, 238, 242, 255};
constexpr CalibrationMenuRgba BOARD_EDGE = {150, 160, 175, 255};
constexpr CalibrationMenuRgba FOOT = {70, 80, 100, 255};
constexpr CalibrationMenuRgba BLUE = {60, 140, 230, 255};
constexpr CalibrationMenuRgba RED = {215, 50, 45, 255};
constexpr CalibrationMenuRgba GREEN = {50, 170, 70, 255};
constexpr CalibrationMenuRgba YELLOW = {245, 200, 40, 255};
constexpr CalibrationMenuRgba CALIBRATION_MENU_WHITE = {255, 255, 255, 255};

using Shape = std::function<bool(float x, float y)>;

// A square picture that starts fully transparent. Shapes drawn later cover earlier ones, which is
// how a white disc over a blue one leaves a ring.
class Canvas {
public:
    explicit Canvas(int size) {
        picture.width = static_cast<std::uint32_t>(size);
        picture.height = static_cast<std::uint32_t>(size);
        // Four bytes per pixel, all zero. With alpha 0 underneath, the first fill on a pixel shows
        // its colour unmixed.
        picture.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    }

    // Blends the colour over the pixels by how much of each the shape covers.
    void Fill(const Shape& inside, CalibrationMenuRgba colour) {
        // Reads the side from the width alone, which holds because the constructor makes the
        // picture square.
        const int size = static_cast<int>(picture.width);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                Blend(x, y, colour, Coverage(inside, x, y));
            }
        }
    }

    SampleTextures::Picture picture;

private:
    // Tests the shape at the pixel's four quarter points, so coverage is 0, 0.25, 0.5, 0.75 or 1.
    // An edge running through the pixel's middle gives 0.5.
    static float Coverage(const Shape& inside, int x, int y) {
        int hits = 0;
        for (const float dy : {0.25f, 0.75f}) {
            for (const float dx : {0.25f, 0.75f}) {
                hits += inside(static_cast<float>(x) + dx, static_cast<float>(y) + dy) ? 1 : 0;
            }
        }
        return static_cast<float>(hits) / 4.0f;
    }
    void Blend(int x, int y, CalibrationMenuRgba colour, float coverage) {
        // Pixels the shape misses keep their exact bytes.
        if (coverage == 0.0f) {
            return;
        }
        std::uint8_t* const pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)) * 4];
        // Source-over blending with straight alpha: out = a + under·(1 − a). For an opaque colour
        // at half coverage over a transparent pixel, a = 0.5, under = 0 and out = 0.5. The under
        // term then vanishes, so the channels come out as the colour itself.
        const float a = coverage * static_cast<float>(colour.a) / 255.0f;
        const float under = static_cast<float>(pixel[3]) / 255.0f;
        const float out = a + under * (1.0f - a);
        const std::uint8_t channels[3] = {colour.r, colour.g, colour.b};
        for (int c = 0; c < 3; ++c) {
            const float mixed = (static_cast<float>(channels[c]) * a + static_cast<float>(pixel[c]) * under * (1.0f - a)) /
                                std::max(out, 1e-6f);
            // The mix is a weighted mean of two bytes, so it stays within 0 to 255 before
            // rounding.
            pixel[c] = static_cast<std::uint8_t>(std::lround(mixed));
        }
        pixel[3] = static_cast<std::uint8_t>(std::lround(255.0f * out));
    }
};

// A point is inside when it lies in the box and within radius of the nearest point of the inner
// rectangle, which is the box shrunk by radius. In the flat middle cx and cy equal x and y, so the
// distance is zero. The radius must be at most half the width and half the height, or clamp's
// bounds would cross.
Shape RoundRect(float left, float top, float width, float height, float radius) {
    return [=](float x, float y) {
        const float cx = std::clamp(x, left + radius, left + width - radius);
        const float cy = std::clamp(y, top + radius, top + height - radius);
        return x >= left && x <= left + width && y >= top && y <= top + height &&
               std::hypot(x - cx, y - cy) <= radius;
    };
}

// Points exactly radius away count as inside.
Shape Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) <= radius; };
}

// Scales both axes to the unit circle, so rx and ry must be nonzero.
Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) { return std::hypot((x - cx) / rx, (y - cy) / ry) <= 1.0f; };
}

// A stroke of the given thickness from (x0, y0) to (x1, y1).
Shape Segment(float x0, float y0, float x1, float y1, float thickness) {
    // Projects the point onto the line and clamps to the ends, so strokes get round caps; t = 0.5
    // is the midpoint. The two ends must differ, since dx² + dy² is the divisor.
    return [=](float x, float y) {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= 0.5f * thickness;
    };
}

// The board seen from the front and above, its top at y.
void DrawBoard(Canvas& canvas, float top) {
    // The face, inset by 3 on each side, leaves a 3-pixel rim of the edge colour. The groove at x
    // = 64 runs down the middle of the face.
    canvas.Fill(RoundRect(10, top, 108, 52, 16), BOARD_EDGE);
    canvas.Fill(RoundRect(13, top + 3, 102, 46, 13), BOARD);
    canvas.Fill(Segment(64, top + 8, 64, top + 44, 2), BOARD_EDGE);
}

void DrawFeet(Canvas& canvas, float top) {
    // The two feet mirror each other about x = 64, each 22 to the side of it, and stand on the
    // board's centre height.
    canvas.Fill(Ellipse(42, top + 26, 11, 19), FOOT);
    canvas.Fill(Ellipse(86, top + 26, 11, 19), FOOT);
}

void DrawTurnOn(Canvas& canvas) {
    DrawBoard(canvas, 60);
    // The power button glowing at the board's front edge.
    canvas.Fill(Circle(100, 100, 7), BLUE);
    // A ring 5 wide, drawn as a blue disc with a white one over it, with a bar from the ring's top
    // down to its centre.
    canvas.Fill(Circle(64, 30, 20), BLUE);
    canvas.Fill(Circle(64, 30, 15), CALIBRATION_MENU_WHITE);
    canvas.Fill(Segment(64, 16, 64, 30, 5), BLUE);
}

void DrawSyncButton(Canvas& canvas) {
    DrawBoard(canvas, 60);
    // A lid on the board's face with the red button in its middle. It is drawn after the board so
    // it stays on top.
    canvas.Fill(RoundRect(30, 74, 40, 24, 5), BOARD_EDGE);
    canvas.Fill(Circle(50, 86, 7), RED);
    // Signal waves from the button.
    canvas.Fill(Segment(82, 36, 96, 22, 4), RED);
    canvas.Fill(Segment(90, 44, 110, 24, 4), RED);
    canvas.Fill(Segment(74, 28, 82, 20, 4), RED);
}

void DrawArrow(Canvas& canvas, float baseY, float tipY) {
    canvas.Fill(Segment(64, baseY, 64, tipY, 10), YELLOW);
    // The barbs point back toward the base. For DrawStepOff, base 56 and tip 10 give direction +1,
    // so the barbs end at y = 26, below the tip.
    const float direction = tipY < baseY ? 1.0f : -1.0f;
    canvas.Fill(Segment(64, tipY, 48, tipY + 16 * direction, 10), YELLOW);
    canvas.Fill(Segment(64, tipY, 80, tipY + 16 * direction, 10), YELLOW);
}

void DrawStepOff(Canvas& canvas) {
    DrawBoard(canvas, 68);
    // The arrow points up, away from the board, whose top is at 68.
    DrawArrow(canvas, 56, 10);
}

void DrawStepOn(Canvas& canvas) {
    DrawBoard(canvas, 68);
    // The arrow points down to 54, stopping above the board's top at 68.
    DrawArrow(canvas, 10, 54);
}

void DrawMeasuring(Canvas& canvas) {
    DrawBoard(canvas, 68);
    DrawFeet(canvas, 68);
    // A scale's pointer over the board.
    canvas.Fill(Circle(64, 32, 26), BLUE);
    canvas.Fill(Circle(64, 32, 21), CALIBRATION_MENU_WHITE);
    canvas.Fill(Segment(64, 32, 78, 18, 4), RED);
    canvas.Fill(Circle(64, 32, 4), FOOT);
}

void DrawSuccess(Canvas& canvas) {
    // A white tick over a green disc; both strokes share the point (56, 88), so their round caps
    // join at it.
    canvas.Fill(Circle(64, 64, 56), GREEN);
    canvas.Fill(Segment(36, 66, 56, 88, 14), CALIBRATION_MENU_WHITE);
    canvas.Fill(Segment(56, 88, 94, 42, 14), CALIBRATION_MENU_WHITE);
}

void DrawFail(Canvas& canvas) {
    // Two crossing strokes, symmetric about the centre (64, 64), make the cross.
    canvas.Fill(Circle(64, 64, 56), RED);
    canvas.Fill(Segment(42, 42, 86, 86, 14), CALIBRATION_MENU_WHITE);
    canvas.Fill(Segment(86, 42, 42, 86, 14), CALIBRATION_MENU_WHITE);
}

void DrawBattery(Canvas& canvas) {
    // The casing, then its white inside, a terminal nub on the right, and a single short red bar
    // at the left end.
    canvas.Fill(RoundRect(14, 38, 92, 52, 8), BOARD_EDGE);
    canvas.Fill(RoundRect(20, 44, 80, 40, 4), CALIBRATION_MENU_WHITE);
    canvas.Fill(RoundRect(106, 52, 10, 24, 3), BOARD_EDGE);
    canvas.Fill(RoundRect(24, 48, 12, 32, 2), RED);
}

void DrawProgress(Canvas& canvas) {
    // A green rounded bar filling the whole 128 square, with a lighter band across its top part.
    canvas.Fill(RoundRect(0, 0, 128, 128, 20), GREEN);
    canvas.Fill(RoundRect(6, 6, 116, 40, 14), CalibrationMenuRgba{120, 215, 130, 255});
}

// The item serves both as the menu element's name and as Draw's lookup key.
struct Painter {
    const char* item;
    const char* file;
    void (*draw)(Canvas& canvas);
};

// MenuXml emits the image elements in this order. Progress is listed last so that Write still
// draws its texture, although MenuXml places it separately.
constexpr Painter PAINTERS[] = {
    {"WbcTurnOn", "common/Menu/Textures/wbcTurnOn.tga", DrawTurnOn},
    {"WbcSyncButton", "common/Menu/Textures/wbcSyncButton.tga", DrawSyncButton},
    {"WbcStepOff", "common/Menu/Textures/wbcStepOff.tga", DrawStepOff},
    {"WbcStepOn", "common/Menu/Textures/wbcStepOn.tga", DrawStepOn},
    {"WbcMeasuring", "common/Menu/Textures/wbcMeasuring.tga", DrawMeasuring},
    {"WbcSuccess", "common/Menu/Textures/wbcSuccess.tga", DrawSuccess},
    {"WbcFail", "common/Menu/Textures/wbcFail.tga", DrawFail},
    {"WbcBattery", "common/Menu/Textures/wbcBattery.tga", DrawBattery},
    {"Progress", "common/Menu/Textures/wbcProgress.tga", DrawProgress},
};

// The disc file as the menu names it: through the platform's shortcut of the menus' textures.
std::string TexturePath(const std::string& file) {
    // With no slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
    // kept. "common/Menu/Textures/wbcTurnOn.tga" becomes "<CP>\Menu\<TP>\wbcTurnOn.tga".
    const std::string name = file.substr(file.find_last_of('/') + 1);
    return "<CP>\\Menu\\<TP>\\" + name;
}

// Only the size, the texture and visibility vary. The anchors and scales are the same for every
// image.
Keys ImageKeys(const std::string& size, const char* file, bool visible) {
    return {{"Size", size},  {"Left", "2"},     {"Top", "2"},
            {"Width", "1"},  {"Height", "1"},   {"Texture1", TexturePath(file)},
            {"Visible", visible ? "true" : "false"}};
}

}  // namespace

// Each call draws on a fresh canvas. An unknown item returns an empty picture with zero size and
// no pixels.
SampleTextures::Picture SampleCalibrationMenu::Draw(const std::string& item) {
    for (const Painter& painter : PAINTERS) {
        if (item == painter.item) {
            Canvas canvas(PICTURE_SIZE);
            painter.draw(canvas);
            return canvas.picture;
        }
    }
    return {};
}

std::string SampleCalibrationMenu::MenuXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", MENU);
    // The screen it opens over is dimmed, as under every box: its buttons must not read as
    // the box's own.
    SampleMenuXml::Element(xml, "MenuOverlay", "Dim",
                           {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
                            {"ColorTopLeft", "0,0,20,170"}, {"ColorTopRight", "0,0,20,170"},
                            {"ColorBottomLeft", "0,0,20,200"}, {"ColorBottomRight", "0,0,20,200"}});
    // Keeps the panel's proportions in a wide window: everything inside scales as one. It
    // stands below the title bar of the screen under it.
    SampleMenuXml::Element(xml, "MenuGroup", "RatioKeeper",
                           {{"Size", "212,112,600,400"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"}},
                           false);
    // The panel's picture is see-through; laid twice, it hides what lies under the box.
    SampleMenuXml::Element(xml, "MenuImage", "Backing",
                           {{"Size", "0,0,600,400"}, {"Left", "2"}, {"Top", "2"}, {"Width", "2"}, {"Height", "2"},
                            {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "40,50,90,255"}});
    SampleMenuXml::Element(xml, "MenuImage", "Panel",
                           {{"Size", "0,0,600,400"}, {"Left", "2"}, {"Top", "2"}, {"Width", "2"}, {"Height", "2"},
                            {"Texture1", SampleMenuXml::WIDE_PANEL_TEXTURE}, {"Color", "40,50,90,255"}},
                           false);
    // The text refers to the first step's title and body by their ids, as "%id%<br>%id+1%", which
    // the Texts entries fill in.
    SampleMenuXml::Element(xml, "MenuText", "DescriptionText1",
                           {{"Size", "30,16,540,130"}, {"Left", "2"}, {"Top", "2"},
                            {"Text", "%" + std::to_string(FIRST_TEXT) + "%<br>%" + std::to_string(FIRST_TEXT + 1) + "%"},
                            {"Font", "normal"},
                            {"FontScale", "0.7,0.7"}, {"TextColor", SampleMenuXml::TITLE_COLOUR},
                            {"TextHAlign", "2"}, {"ShadowType", "1"}, {"ShadowDist", "1.5"},
                            {"ShadowColor", SampleMenuXml::SHADOW_COLOUR}});
    for (const Painter& painter : PAINTERS) {
        // Skipped here because the bar needs its own size and place.
        if (std::string(painter.item) == "Progress") {
            continue;
        }
        // All step pictures share one 160-square slot. Only WbcTurnOn starts visible and the rest
        // start hidden.
        SampleMenuXml::Element(xml, "MenuImage", painter.item,
                               ImageKeys("220,160,160,160", painter.file, std::string(painter.item) == "WbcTurnOn"));
    }
    // The bar grows from its left end over the timed steps.
    SampleMenuXml::Element(xml, "MenuImage", "Progress",
                           ImageKeys("144,345,312,20", "common/Menu/Textures/wbcProgress.tga", false));
    xml.CloseElement();
    xml.CloseElement();
    return SampleMenuXml::Finish(xml);
}

std::vector<std::pair<int, std::string>> SampleCalibrationMenu::Texts(int language) {
    // Out-of-range languages fall back to the first column rather than being clamped.
    const int column = language >= 0 && language < CALIBRATION_MENU_LANGUAGES ? language : 0;
    std::vector<std::pair<int, std::string>> texts;
    for (int i = 0; i < TEXT_COUNT; ++i) {
        const char* const text = TEXTS[static_cast<size_t>(i)][static_cast<size_t>(column)];
        // Null cells get no entry, but ids still count from the row index, so the texts after a
        // null keep their ids.
        if (text != nullptr) {
            texts.emplace_back(FIRST_TEXT + i, text);
        }
    }
    return texts;
}

bool SampleCalibrationMenu::Write(const std::filesystem::path& root, std::string& error) {
    // The screen comes first; if it fails, no texture is written.
    if (!SampleMenuXml::WriteScreen(root, MENU, MenuXml(), error)) {
        return false;
    }
    for (const Painter& painter : PAINTERS) {
        // Draw always finds a painter here, since the item comes from the same table.
        if (!SampleTextures::WriteTga(root, painter.file, Draw(painter.item), 2, error)) {
            return false;
        }
    }
    return true;
}
