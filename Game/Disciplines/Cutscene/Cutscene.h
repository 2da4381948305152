#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Util/StringHashTable.h"
#include "Library/Util/String.h"

#include <vector>

class CutsceneAction;

// A timeline of actions played as a game element: camera cuts, screen fades, images, sounds,
// animations of characters and props with root motion, and conditional sub-cutscenes. Code
// hands a cutscene its actors and conditions by name through two registries, objects and
// strings ("Mood" = "WellDone"); a sub-cutscene looks names up through its parents.
class Cutscene : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Cutscene";
    // The action types as settings files number them.
    enum ActionType : int {
        TYPE_NONE = 0,
        TYPE_CAMERA = 1,
        TYPE_END = 2,
        TYPE_IMAGE = 3,
        TYPE_SOUND = 4,
        TYPE_MODEL = 5,
        TYPE_FADE = 6,
        TYPE_CHARACTER = 7,
        TYPE_MOOD = 8,
        TYPE_GROUP = 9,
        TYPE_COUNT = 10,
    };
    static constexpr unsigned int REGISTRY_SLOTS = 64;
    // No timeline needs more; a settings file asking for more gets this many.
    static constexpr int MAX_ACTIONS = 256;
    static constexpr const char* TYPE_HINT =
        "combobox [None][CameraElement][End][Image][Sound][Model][Fade][Character][Mood][Group]";

    Cutscene();
    ~Cutscene() override;

    // Registers the class in the game-element factory (once).
    static void Register();

    void Start();
    // Starts at a time: actions due before it are ended without running.
    void StartAt(float _time);
    // Ends every running action.
    void Stop();
    void Restart();
    void ResetCutscene();
    void Update(float deltaTime) override;
    void Render() override {}
    // Null outside the list (and for an empty slot).
    CutsceneAction* GetAction(unsigned int index) const;
    void Serialize(Serializer* serializer, const char* name) override;

    // A new action of the type, owned by the caller; null for none or an unknown type.
    static CutsceneAction* Create(int type);
    static int GetTypeId(CutsceneAction* action);

    // Adds the entry, or replaces the value of an existing one.
    void Set(const String& reg, Object* obj);
    void Set(const String& reg, const String& value);
    void SetParent(Cutscene* parent) { parentCutscene = parent; }
    // These look in this cutscene, then in its parent, and so on up the chain.
    bool ContainsObject(const String& reg) const;
    bool ContainsString(const String& reg) const;
    Object* GetObject(const String& reg) const;
    String GetString(const String& reg) const;

    bool IsStarted() const { return isStarted; }
    bool IsStopped() const { return isStopped; }
    float GetCurrentTime() const { return currentTime; }
    unsigned int GetActionCount() const { return static_cast<unsigned int>(actions.size()); }

    Cutscene* parentCutscene = nullptr;

private:
    // Running from the time on; false for a scene without actions, which never starts.
    bool Begin(float time);
    void SerializeActions(Serializer* serializer);
    // The action count read from a file, held within 0 to MAX_ACTIONS.
    void Resize(int count, Serializer* serializer);
    void SetSlotType(std::size_t slot, int type, Serializer* serializer);

    StringHashTable<Object*> objectRegistry{REGISTRY_SLOTS};
    StringHashTable<String> stringRegistry{REGISTRY_SLOTS};
    bool isStarted = false;
    bool isStopped = false;
    float currentTime = 0.0f;
    std::vector<CutsceneAction*> actions;
};
