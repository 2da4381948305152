#pragma once
#include "Game/GameElements/CourseElements.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/CastMember.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"
#include "Tests/Support/FreshCast.h"

#include <string>

// A level's settings text read into a cast of its own, as a level load reads its file; the
// cast and every element it made go when the object does.
class LevelSettingsCast {
public:
    static constexpr const char* CAST_NAME = "CourseElementTest";

    explicit LevelSettingsCast(const std::string& text) {
        CourseElements::Register();
        cast = CreateFreshCast(CAST_NAME, "", Cast::GROUP_GAMESTATE);
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned int>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer::ParseFile(&file, cast, nullptr);
    }
    ~LevelSettingsCast() { CastManager::Instance()->DestroyCast(CAST_NAME, true, true); }
    LevelSettingsCast(const LevelSettingsCast&) = delete;
    LevelSettingsCast& operator=(const LevelSettingsCast&) = delete;

    // The element of that name, if it is of type T.
    template <typename T>
    T* Find(const char* name) const {
        const CastMember* const member = cast->FindMember(name, 0);
        return member != nullptr ? dynamic_cast<T*>(member->object) : nullptr;
    }

    // One block of a level file: an element of the class under the name, with its keys.
    static std::string Block(const char* className, const char* name, const std::string& keys) {
        return std::string("DYNAMIC OBJECT START\nclass type: \"") + className + "\"\n[" + className + "] \"" + name +
               "\"\n{\n" + keys + "}\n";
    }

private:
    Cast* cast = nullptr;
};
