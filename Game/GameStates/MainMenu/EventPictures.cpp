/*
 * Builds the file paths of an event's pictures from a path format, the competition's name and a
 * number. A picture is loaded into an image item only when its file is found, and the two picture
 * archives can be mounted and unmounted around the screens that use them.
 */
#include "Game/GameStates/MainMenu/EventPictures.h"

#include "Library/File/DataFileSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Menu/MenuImage.h"

namespace {

String Picture(const char* format, CompetitionType competition, int number) {
    const char* const name = CompetitionName(competition);
    // A competition with no name is formatted with an empty string in its place.
    return String::Create(format, name != nullptr ? name : "", number);
}

}  // namespace

String EventPictures::BigScreenshot(CompetitionType competition, int number) {
    return Picture(BIG_SCREENSHOT, competition, number);
}

String EventPictures::Map(CompetitionType competition, int number) {
    return Picture(MAP, competition, number);
}

String EventPictures::LongScreenshot(CompetitionType competition, int number) {
    return Picture(LONG_SCREENSHOT, competition, number);
}

bool EventPictures::Exists(const String& path) {
    // The path is first resolved by the texture manager, and that resolved path is what is checked
    // on the file system.
    const String resolved = TextureManager::Instance()->GetDataPath(path.c_str());
    return FileSystem::Instance()->FileExists(resolved.c_str(), true);
}

bool EventPictures::Show(MenuItem* image, const String& path, int frame) {
    // Anything other than a MenuImage, or a picture whose file is not found, makes this return
    // false without changing the item.
    auto* const target = dynamic_cast<MenuImage*>(image);
    if (target == nullptr || !Exists(path)) {
        return false;
    }
    target->ChangeTexture(path, frame);
    return true;
}

void EventPictures::OpenArchive(const char* archive) {
    // The archive is opened in asynchronous mode.
    DataFileSystem::Instance()->Open(archive, DataFileSystem::OM_ASYNC, DataFileSystem::MH_DEFAULT);
}

void EventPictures::CloseArchive(const char* archive) {
    DataFileSystem::Instance()->Close(archive, false);
}
