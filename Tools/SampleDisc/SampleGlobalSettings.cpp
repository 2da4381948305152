#include "Tools/SampleDisc/SampleGlobalSettings.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Library/Menu/MenuHelper.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleEvents.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleRumble.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/Settings/TextSettingsWriter.h"

bool SampleGlobalSettings::Write(const std::filesystem::path& root, std::string& error) {
    EventLogic logic;
    logic.Init();
    SampleEvents::Fill(logic);
    logic.SetName(SampleEvents::MEMBER_NAME);
    TextSettingsWriter writer;
    writer.AddObject(&logic, false);

    // The helper is the program's one; the builder runs in a program of its own, so it takes
    // the helper up for the curves and down again.
    MenuHelper* const helper = MenuHelper::Instance();
    helper->Init();
    SampleMenuCurves::Fill(helper);
    helper->SetName(MENU_HELPER_MEMBER);
    writer.AddObject(helper, false);
    helper->Exit();
    SampleCrowd::AddSettingsTo(writer);
    SampleImageSpace::AddGlobalParametersTo(writer);
    SampleRumble::AddSettingsTo(writer);

    const std::string& text = writer.GetText();
    const std::filesystem::path file = root / SETTINGS_FILE;
    return HostFile::Write(file, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}
