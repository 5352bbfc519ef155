// Level and archetype files: reading them into objects and writing objects out.
#include "objects/LevelFile.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Serializer.h"
#include "objects/ComponentFactory.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/SkipBlock.h"
#include "objects/Transform.h"

namespace {

ForceGeneratorSaveHooks& SaveHooks()
{
    static ForceGeneratorSaveHooks hooks;
    return hooks;
}

// Everything one load needs lives here, on the caller's stack, so loads can nest.
struct LevelLoad {
    Reader reader;
    ComponentFactory factory;
    GameObject* current = nullptr;
    std::vector<GameObject*> result;
    std::string first;
    std::string second;
};

void ReadObjectHeader(LevelLoad& load)
{
    ObjectManager& manager = GetObjectManager();
    manager.MarkNeedsSort();
    GameObject* object = new GameObject();
    manager.AddObject(object);
    load.result.push_back(object);
    load.current = object;
    object->name = load.reader.ReadString();
    object->Core = load.reader.ReadString() == "true";
    object->coreFromLevelFile = object->Core;
}

// Reads one component block. Returns true when the block's closing line has
// been consumed here.
bool ReadComponentBlock(LevelLoad& load, const std::string& type)
{
    if (load.current == nullptr) {
        return SkipBlock(load.reader);  // a component before any object: nobody to give it to
    }
    if (type == ComponentTypeName(ComponentType::Transform)) {
        if (Transform* transform = load.current->GetComponent<Transform>()) {
            transform->Deserialize(load.reader);
            return false;
        }
        return SkipBlock(load.reader);
    }
    Component* component = load.factory.Create(type);
    if (component == nullptr) {
        return SkipBlock(load.reader);
    }
    load.current->AddComponent(component);
    component->Deserialize(load.reader);
    return false;
}

void ReadLevel(LevelLoad& load)
{
    LineKind kind = load.reader.ReadLine(load.first, load.second);
    if (kind == ClosingLine) {
        return;  // a level without objects
    }
    while (kind != EndOfText) {
        int closings = 0;
        if (kind == ObjectHeaderLine) {
            ReadObjectHeader(load);
        } else if (kind == ComponentHeaderLine) {
            // Copied: the nested reads reuse the line buffers.
            const std::string type = load.first;
            if (ReadComponentBlock(load, type)) {
                closings = 1;
            }
        }
        // A value line where a header belongs is passed over.

        // Up to three closing lines in a row end a block: the component's (if
        // it left it), the object's and the file's.
        kind = load.reader.ReadLine(load.first, load.second);
        while (kind == ClosingLine) {
            if (++closings == 3) {
                return;
            }
            kind = load.reader.ReadLine(load.first, load.second);
        }
    }
}

bool ReportUnsaved(const char* fileName)
{
    std::printf("Could not save the level \"%s\"\n", fileName != nullptr ? fileName : "");
    std::fflush(stdout);
    return false;
}

void ReportMissingLevel()
{
    std::printf("CAN'T FIND YO LEVEL, YA DON GOOFED!\n");
    std::fflush(stdout);
}

// Loads made while objects run (their update, messages, contacts, the sweep
// and nested loads) count against the frame's budget; past it they are
// refused, with one line per frame.
bool TakeLoadFromFrameBudget(ObjectManager& manager)
{
    if (!manager.IsHeld()) {
        return true;
    }
    if (manager.LevelLoadsThisFrame() >= MaxLevelLoadsPerFrame) {
        if (manager.LevelLoadsThisFrame() == MaxLevelLoadsPerFrame) {
            ReportMissingLevel();
        }
        manager.CountLevelLoad();
        return false;
    }
    manager.CountLevelLoad();
    return true;
}

// Names of the files being read by the loads in progress, outermost first.
std::vector<std::string>& OpenLoads()
{
    static std::vector<std::string> names;
    return names;
}

}  // namespace

std::vector<GameObject*> LoadLevel(const char* fileName)
{
    ObjectManager& manager = GetObjectManager();
    if (manager.ActorIsDead()) {
        return {};  // a dead object loads nothing
    }
    if (!TakeLoadFromFrameBudget(manager)) {
        return {};
    }
    LevelLoad load;
    std::vector<std::string>& open = OpenLoads();
    // A file that a load further out is still reading, or that one of the
    // loads which made the acting object read, would load itself again and
    // again (a segment or a spawner naming its own level): refused like a missing one.
    const bool nested = fileName != nullptr && std::find(open.begin(), open.end(), fileName) != open.end();
    const bool looped = fileName != nullptr && manager.LineageHasFile(manager.CurrentLineage(), fileName);
    if (fileName == nullptr || nested || looped || !load.reader.Open(fileName) || load.reader.IsEmpty()) {
        ReportMissingLevel();
        return {};
    }
    open.emplace_back(fileName);
    {
        // No sweep deletes the object being filled.
        const ObjectHold hold;
        // What this file makes (and what that loads in turn) comes from this file.
        const ObjectManager::Actor outer = manager.CurrentActor();
        ObjectManager::Actor reading = outer;
        reading.lineage = manager.LineageOf(outer.lineage, fileName);
        manager.SetActor(reading);
        ReadLevel(load);
        manager.SetActor(outer);
    }
    open.pop_back();
    return load.result;
}

bool SaveLevel(const char* fileName)
{
    Writer writer;
    if (fileName == nullptr || !writer.Open(fileName)) {
        return ReportUnsaved(fileName);
    }
    const ForceGeneratorSaveHooks& hooks = SaveHooks();
    GameObject* holder = hooks.existingHolder != nullptr ? hooks.existingHolder() : nullptr;
    if (holder != nullptr) {
        if (hooks.resetSaveIds != nullptr) {
            hooks.resetSaveIds();
        }
        WriteObjectBlock(writer, *holder, holder->id);
    }
    const ObjectManager& manager = GetObjectManager();
    for (size_t i = 0; i < manager.ObjectCount(); ++i) {
        GameObject* object = manager.ObjectAt(i);
        // Killed ones are on their way out; script parts come back with their scripts.
        if (!object->alive || object->notSaved || object->IsPermanent()) {
            continue;
        }
        WriteObjectBlock(writer, *object, object->id);
    }
    if (!writer.Close()) {
        return ReportUnsaved(fileName);
    }
    return true;
}

void WriteObjectBlock(Writer& writer, GameObject& object, unsigned id)
{
    writer.BeginObject(id);
    object.Serialize(writer);
    writer.EndBlock();
}

void SetForceGeneratorSaveHooks(const ForceGeneratorSaveHooks& hooks)
{
    SaveHooks() = hooks;
}
