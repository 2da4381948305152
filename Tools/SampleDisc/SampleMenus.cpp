#include "Tools/SampleDisc/SampleMenus.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <cstdint>
#include <vector>

namespace {

struct Attribute {
    const char* name;
    std::string value;
};

void Element(XmlDocumentWriter& xml, const char* className, const char* name, const std::vector<Attribute>& keys,
             bool close = true) {
    xml.OpenElement(className);
    xml.Attribute("name", name);
    xml.Attribute("dynamic", "true");
    for (const Attribute& key : keys) {
        xml.Attribute(key.name, key.value);
    }
    if (close) {
        xml.CloseElement();
    }
}

// The outlines of the theme: frost blue panels, white buttons, an amber selection.
constexpr const char* PANEL_COLOUR = "120,170,230,255";
constexpr const char* BUTTON_COLOUR = "235,240,250,255";
constexpr const char* SELECTION_COLOUR = "255,190,60,255";

std::vector<Attribute> Button(const std::string& size, const char* confirmed) {
    // Placed and sized with the panel, which scales with the screen.
    return {{"Size", size},
            {"Left", "2"},
            {"Top", "2"},
            {"DebugDraw", "true"},
            {"BorderColor", BUTTON_COLOUR},
            {"Selectable", "true"},
            {"Interactive", "true"},
            {"BorderOnSelected", "true"},
            {"OnConfirmed", confirmed}};
}

}  // namespace

std::string SampleMenus::DemoMenuXml() {
    XmlDocumentWriter xml;
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", DEMO_MENU);
    xml.Attribute("Fullscreen", "true");
    xml.Attribute("OnShow", "Select Start");
    xml.Attribute("OnBack", "CloseThisMenu");

    // A title bar centred at the top, keeping its size.
    Element(xml, "MenuItem", "Title",
            {{"Size", "312,40,400,56"}, {"Left", "4"}, {"Top", "0"}, {"Width", "0"}, {"Height", "0"},
             {"DebugDraw", "true"}, {"BorderColor", PANEL_COLOUR}});
    // The column of buttons inside a panel that scales with the screen.
    Element(xml, "MenuItem", "Panel",
            {{"Size", "352,130,320,330"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"DebugDraw", "true"}, {"BorderColor", PANEL_COLOUR}},
            false);
    const char* const buttons[] = {"Start", "Options", "Records", "Quit"};
    for (int i = 0; i < 4; ++i) {
        const std::string size = "40," + std::to_string(30 + 75 * i) + ",240,50";
        Element(xml, "MenuItem", buttons[i], Button(size, i == 3 ? "CloseThisMenu" : "Select Start"));
    }
    xml.CloseElement();
    // A footer held to the bottom edge across the whole width.
    Element(xml, "MenuItem", "Footer",
            {{"Size", "0,520,1024,40"}, {"Left", "0"}, {"Top", "1"}, {"Width", "2"}, {"Height", "0"},
             {"DebugDraw", "true"}, {"BorderColor", PANEL_COLOUR}});
    // A back button hanging from the bottom-right corner of the safe area.
    Element(xml, "MenuItem", "Back",
            {{"Size", "-150,-60,130,44"}, {"Anchor", "10"}, {"PositionSaled", "true"}, {"SizeSaled", "true"},
             {"DebugDraw", "true"}, {"BorderColor", SELECTION_COLOUR}, {"Selectable", "true"},
             {"Interactive", "true"}, {"OnConfirmed", "CloseThisMenu"}});
    xml.CloseElement();
    xml.CloseElement();
    std::string document;
    std::string error;
    xml.Finish(document, error);
    return document;
}

bool SampleMenus::Write(const std::filesystem::path& root, std::string& error) {
    const std::string xml = DemoMenuXml();
    const std::filesystem::path file = root / SCREENS_FOLDER / (std::string(DEMO_MENU) + ".xml");
    return HostFile::MakeParent(file, error) &&
           HostFile::WriteAll(file, std::vector<std::uint8_t>(xml.begin(), xml.end()), error);
}
