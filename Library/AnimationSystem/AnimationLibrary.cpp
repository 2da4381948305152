/*
 * Reads one animation library file into sequences and transitions that the library owns, and
 * answers lookups on them. Load has Parse build a temporary tree, then Read walks its top-level
 * nodes. Each sequence node becomes an Animation or an AnimationGroup, and each transition node
 * becomes crossfades or a chain. GetTransition and FindSequence search those lists by name, and
 * ForgetModel passes a destroyed model to every item. The destructor deletes both lists, so the
 * pointers handed out live only as long as the library.
 */
#include "Library/AnimationSystem/AnimationLibrary.h"

#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationGroup.h"
#include "Library/AnimationSystem/AnimationTransitionChain.h"
#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"
#include "Library/Debug/Debug.h"
#include "Library/File/DamagedFiles.h"
#include "Library/File/FileSystem.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <memory>
#include <string>

// A null name becomes empty, so GetName and the name comparisons never meet null.
AnimationLibrary::AnimationLibrary(const char* name_) : name(name_ != nullptr ? name_ : "") {}

AnimationLibrary::~AnimationLibrary() {
    for (AnimationSequence* sequence : sequences) {
        delete sequence;
    }
    for (AnimationSequence* transition : transitions) {
        delete transition;
    }
}

// The element tree lives only for this call: parsed into the temporary heap, it leaves no
// holes between the sequences that stay in H1.
std::unique_ptr<XmlNode> AnimationLibrary::Parse(const char* fileName) {
    const AllocScope scope({.hint = HEAPHINT_MEM1_TEMP});
    XmlParser parser;
    std::unique_ptr<XmlNode> root(parser.ParseFile(fileName));
    // A file cut short still gives the sequences before the cut; those after it are missing
    // without a word unless the damage is said here.
    // Each character shown reads its library again: the damage is told once.
    if (root && !parser.IsComplete() && DamagedFiles::Mark(fileName)) {
        Error("Animation library <%s> is damaged (cut short or overwritten); what could be read is loaded\n",
              FileSystem::Instance()->DecodePath(fileName).c_str());
    }
    return root;
}

bool AnimationLibrary::Load(const char* fileName, GrannyScene* scene) {
    const std::unique_ptr<XmlNode> root = Parse(fileName);
    // No tree means nothing was read. The failure is reported only when DamagedFiles::Mark allows
    // it for this file, and the library stays empty.
    if (!root) {
        if (DamagedFiles::Mark(fileName)) {
            Error("Couldn't read animation library <%s>!", FileSystem::Instance()->DecodePath(fileName).c_str());
        }
        return false;
    }
    // A tree that Parse flagged as incomplete still reaches here, and Load returns true for it.
    Read(root.get(), scene);
    return true;
}

void AnimationLibrary::Read(XmlNode* root, GrannyScene* scene) {
    // A wrong root name only warns; its child nodes are still read as usual.
    if (!root->HasName("AnimationLibrary")) {
        Warning("RootNode is not named 'AnimationLibrary'. File type might be wrong.");
    }
    // File order sets the order of both lists, which the index getters and the first-match lookups
    // rely on.
    for (XmlNode* node : root->nodes) {
        if (node->HasName("Animation")) {
            Animation* animation = new Animation(this);
            animation->Create(node, scene);
            sequences.push_back(animation);
        } else if (node->HasName("AnimationGroup")) {
            AnimationGroup* group = new AnimationGroup(this);
            group->Create(node);
            sequences.push_back(group);
        } else if (node->HasName("AnimationTransitionCrossfade")) {
            ReadCrossfades(node);
        } else if (node->HasName("AnimationTransitionChain")) {
            ReadChain(node);
        } else {
            // An unknown node is skipped with a warning, and the rest of the file still loads.
            Warning("Unknown XML node '%s'.", node->nodeName.c_str());
        }
    }
}

// Makes one crossfade for each semicolon-separated piece of startSequenceName, all from the same
// node. Trace for "a;b" (size 3): begin 0 finds ';' at 1 and gives "a", then begin 2 finds npos,
// clamped to 3, and gives "b", then begin 4 ends the loop. Because the test is begin <= size, an
// empty attribute gives one crossfade named "", and "a;" gives "a" and "".
void AnimationLibrary::ReadCrossfades(XmlNode* node) {
    const std::string names = node->GetAttributeValue("startSequenceName", "");
    std::size_t begin = 0;
    while (begin <= names.size()) {
        // npos is clamped to the size, so the last piece runs to the end of the string.
        const std::size_t end = std::min(names.find(';', begin), names.size());
        AnimationTransitionCrossfade* crossfade = new AnimationTransitionCrossfade(this);
        crossfade->Create(node, String(names.substr(begin, end - begin).c_str()));
        transitions.push_back(crossfade);
        begin = end + 1;
    }
}

void AnimationLibrary::ReadChain(XmlNode* node) {
    // The unique_ptr owns the chain until Create succeeds, so a chain that fails is freed on
    // return.
    std::unique_ptr<AnimationTransitionChain> chain = std::make_unique<AnimationTransitionChain>(this);
    // A chain without parts is left out: playing it would have nothing to lead through.
    if (chain->Create(node)) {
        transitions.push_back(chain.release());
    }
}

AnimationSequence* AnimationLibrary::GetTransition(const char* startSequenceName, const char* endSequenceName) const {
    const char* start = startSequenceName != nullptr ? startSequenceName : "";
    const char* end = endSequenceName != nullptr ? endSequenceName : "";
    // A start equal to its end never has a transition, so moving to the sequence already named
    // gives null. Null names count as empty.
    if (std::strcmp(start, end) == 0) {
        return nullptr;
    }
    // The first transition in file order whose two names both match exactly is returned; later
    // duplicates are never reached.
    for (AnimationSequence* transition : transitions) {
        if (std::strcmp(transition->GetStartSequenceName(), start) == 0 &&
            std::strcmp(transition->GetEndSequenceName(), end) == 0) {
            return transition;
        }
    }
    return nullptr;
}

AnimationSequence* AnimationLibrary::FindSequence(const char* sequenceName) const {
    const char* wanted = sequenceName != nullptr ? sequenceName : "";
    // The comparison is exact and case-sensitive, unlike HasName, so "Walk" does not find "walk".
    for (AnimationSequence* sequence : sequences) {
        if (std::strcmp(sequence->GetName(), wanted) == 0) {
            return sequence;
        }
    }
    // A sequence a damaged library lost is asked for again every frame.
    if (reportedMissing.IsFirst(wanted)) {
        Error("Couldn't find sequence <%s> in library <%s>!", wanted, GetName());
    }
    return nullptr;
}

// Appends the children paired with parent without clearing models first; returns true when at
// least one was added.
bool AnimationLibrary::GetChildModel(GrannyModel* parent, std::vector<GrannyModel*>& models) const {
    bool found = false;
    for (const auto& pair : modelPairs) {
        if (pair.first == parent) {
            models.push_back(pair.second);
            found = true;
        }
    }
    return found;
}

void AnimationLibrary::ForgetModel(GrannyModel* model) {
    for (AnimationSequence* sequence : sequences) {
        sequence->ForgetModel(model);
    }
    for (AnimationSequence* transition : transitions) {
        transition->ForgetModel(model);
    }
}
