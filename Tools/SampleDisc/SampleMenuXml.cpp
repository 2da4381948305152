/*
 * Builds the XML of the sample menus through an XmlDocumentWriter, one open element at a time, and
 * writes a finished document into the disc's screens folder. OpenBoxMenu and OpenScreenMenu open
 * root and Menu and leave both open. Element adds an item and can leave it open for children,
 * which the caller must then close. Finish closes Menu and root and returns the text;
 * FinishCentredScreen first closes the group that OpenCentredScreen opened. Button builds a key
 * list that NamedButton and callers adjust before passing it to Element. All calls share one
 * writer, so every open must be matched by a close in the right order.
 */
#include "Tools/SampleDisc/SampleMenuXml.h"

#include "Tools/Archive/HostFile.h"

#include <cstdint>

// Every item gets name and dynamic="true" before the caller's keys, which follow in the order
// given. With close false, the caller owns the matching CloseElement once its children are added.
void SampleMenuXml::Element(XmlDocumentWriter& xml, const char* className, const char* name,
                            const std::vector<Attribute>& keys, bool close) {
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

// Closes Menu and then root, so every item the caller left open must already be closed. Only the
// document string reaches the caller; the writer's error text stays local.
std::string SampleMenuXml::Finish(XmlDocumentWriter& xml) {
    xml.CloseElement();
    xml.CloseElement();
    std::string document;
    std::string error;
    xml.Finish(document, error);
    return document;
}

// Left open: the caller adds the screen's items inside it and ends with FinishCentredScreen, which
// closes this group before the menu.
void SampleMenuXml::OpenCentredScreen(XmlDocumentWriter& xml, const char* name) {
    // Anchored at the middle of the screen, its corner half the design screen up and left.
    Element(xml, "MenuGroup", name, {{"Anchor", "6"}, {"Size", "-512,-288,1024,576"}}, false);
}

// The centred group must be the only element still open inside Menu.
std::string SampleMenuXml::FinishCentredScreen(XmlDocumentWriter& xml) {
    xml.CloseElement();
    return Finish(xml);
}

// The two texture rectangles are the normal and highlighted frames of the small standard sheet:
// 264 x 60 texels, at x 3 and at x 515. The caption and the confirm message go in as literal text.
std::vector<SampleMenuXml::Attribute> SampleMenuXml::Button(const std::string& size, const char* caption,
                                                            const char* confirmed) {
    // Placed and sized with the panel, which scales with the screen; the theme's small standard
    // button, its highlighted frame while selected.
    return {{"Size", size},
            {"Left", "2"},
            {"Top", "2"},
            {"Selectable", "true"},
            {"Interactive", "true"},
            {"OnConfirmed", confirmed},
            {"FrameCount", "2"},
            {"Texture1", BUTTON_TEXTURE},
            {"TextureRect1", "3,4,264,60"},
            {"Texture2", BUTTON_TEXTURE},
            {"TextureRect2", "515,3,264,60"},
            {"Text", caption},
            {"Font", "normal"},
            {"FontScale", "0.7,0.7"},
            {"TextColor", CAPTION_COLOUR},
            {"HightlightColor", SELECTED_CAPTION_COLOUR}};
}

std::vector<SampleMenuXml::Attribute> SampleMenuXml::BackButton(const std::string& caption, const char* confirmed) {
    // The arrow takes the button's left third; the caption is centred in the rest, clear of the
    // arrow and scaled down so that the longest "Back" of the five languages ("Indietro") fits.
    return {{"Text", caption}, {"Font", "normal"}, {"ButtonScale", "0.5"}, {"TextOffset", "15,0"},
            {"OnConfirmed", confirmed}};
}

// Leaves root, Menu and the Box image open; the dim overlay is closed at once. The box is 560 x
// 276 at 232,150, so its centre is at 512,288, the middle of the 1024 x 576 design screen. Callers
// close Box and then call Finish.
void SampleMenuXml::OpenBoxMenu(XmlDocumentWriter& xml, const char* name, const char* logic, const char* onShow) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    if (logic != nullptr) {
        xml.Attribute("MenuLogics", logic);
    }
    if (onShow != nullptr) {
        xml.Attribute("OnShow", onShow);
    }
    Element(xml, "MenuOverlay", "Dim",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "0,0,20,170"}, {"ColorTopRight", "0,0,20,170"}, {"ColorBottomLeft", "0,0,20,200"},
             {"ColorBottomRight", "0,0,20,200"}});
    Element(xml, "MenuImage", "Box",
            {{"Size", "232,150,560,276"}, {"Left", "2"}, {"Top", "2"}, {"Width", "1"}, {"Height", "1"},
             {"Texture1", WIDE_PANEL_TEXTURE}},
            false);
}

// Call only while the box is open. Both buttons are 220 x 60 at y 170 of the 560-wide box,
// spanning 40..260 and 300..520, which leaves 40 on each side and 40 between them.
void SampleMenuXml::AddAnswerButtons(XmlDocumentWriter& xml, const char* onOk, const char* onCancel) {
    Element(xml, "MenuButton", "okButton", Button("40,170,220,60", "%ok%", onOk));
    Element(xml, "MenuButton", "cancelButton", Button("300,170,220,60", "%cancel%", onCancel));
}

// Unlike OpenBoxMenu, logic and onShow are always written, so callers pass real strings for both;
// only onBack is optional. Root and Menu stay open, and the backdrop is closed.
void SampleMenuXml::OpenScreenMenu(XmlDocumentWriter& xml, const char* name, const char* logic, const char* onShow,
                                   const char* onBack) {
    xml.OpenElement("root");
    xml.OpenElement("Menu");
    xml.Attribute("name", name);
    xml.Attribute("Fullscreen", "true");
    xml.Attribute("MenuLogics", logic);
    xml.Attribute("OnShow", onShow);
    if (onBack != nullptr) {
        xml.Attribute("OnBack", onBack);
    }
    Element(xml, "MenuOverlay", "Backdrop",
            {{"Size", "0,0,1024,576"}, {"Left", "0"}, {"Top", "0"}, {"Width", "2"}, {"Height", "2"},
             {"ColorTopLeft", "10,20,50,255"}, {"ColorTopRight", "10,20,50,255"}, {"ColorBottomLeft", "0,0,10,255"},
             {"ColorBottomRight", "0,0,10,255"}});
}

// Starts from Button with an empty caption and an empty confirm event, then swaps the Text key for
// TextID in the same place, so the key order is kept. For example, captionId 42 gives TextID "42".
// OnConfirmed stays with an empty value, and OnSelected is added last.
std::vector<SampleMenuXml::Attribute> SampleMenuXml::NamedButton(const std::string& size, int captionId,
                                                                 const std::string& onSelected) {
    std::vector<Attribute> keys = Button(size, "", "");
    for (Attribute& key : keys) {
        if (std::string(key.name) == "Text") {
            key = {"TextID", std::to_string(captionId)};
        }
    }
    keys.push_back({"OnSelected", onSelected});
    return keys;
}

// A name such as "Pause" becomes root/common/Menu/Screens/Pause.xml. The string's bytes are
// written unchanged, and the result and the error come from HostFile::Write.
bool SampleMenuXml::WriteScreen(const std::filesystem::path& root, const std::string& name, const std::string& xml,
                                std::string& error) {
    const std::filesystem::path file = root / SCREENS_FOLDER / (name + ".xml");
    return HostFile::Write(file, std::vector<std::uint8_t>(xml.begin(), xml.end()), error);
}
