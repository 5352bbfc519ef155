// The force-generator base, the hidden holder object and the save ids.
#include "physics/ForceGenerator.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "core/Serializer.h"
#include "objects/GameObject.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"

namespace {

struct ForceGeneratorRegistry {
    GameObject* holder = nullptr;
    std::unordered_map<const VornPhysics::ForceGenerator*, uint32_t> saveIds;
    std::unordered_map<uint32_t, VornPhysics::ForceGenerator*> generatorsById;
    uint32_t nextSaveId = 42;
};

ForceGeneratorRegistry& Registry()
{
    // Never destroyed: generators live for the whole process.
    static ForceGeneratorRegistry* registry = new ForceGeneratorRegistry();
    return *registry;
}

}  // namespace

ScriptBox* GetForceBox()
{
    ForceGeneratorRegistry& registry = Registry();
    if (registry.holder == nullptr) {
        GameObject* holder = new GameObject();
        holder->name = "AForceBox";
        ScriptBox* box = holder->AddComponent(new ScriptBox());
        registry.holder = holder;
        // A saved copy of the holder removes itself when loaded, through the
        // "patricidal" script that every holder carries first.
        if (ScriptCreator makePatricidal = FindScriptCreator("patricidal")) {
            box->AddScript(makePatricidal());
        }
        holder->id = 1337;
        holder->Core = true;
    }
    return registry.holder->GetComponent<ScriptBox>();
}

GameObject* ExistingForceBoxObject()
{
    return Registry().holder;
}

uint32_t GetForceGeneratorSaveId(const VornPhysics::ForceGenerator* generator)
{
    const auto& ids = Registry().saveIds;
    const auto found = ids.find(generator);
    return found == ids.end() ? 0u : found->second;
}

VornPhysics::ForceGenerator* FindForceGeneratorById(uint32_t id)
{
    const auto& byId = Registry().generatorsById;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

void ResetForceGeneratorSaveIds()
{
    ForceGeneratorRegistry& registry = Registry();
    registry.nextSaveId = 42;
    registry.saveIds.clear();
    registry.generatorsById.clear();
}

namespace VornPhysics {

ForceGenerator::ForceGenerator()
{
    GetForceBox()->AddScript(this);
}

ForceGenerator::~ForceGenerator()
{
    ForceGeneratorRegistry& registry = Registry();
    registry.saveIds.erase(this);
    for (auto it = registry.generatorsById.begin(); it != registry.generatorsById.end();) {
        it = it->second == this ? registry.generatorsById.erase(it) : std::next(it);
    }
    if (registry.holder != nullptr) {
        std::vector<Script*>& scripts = registry.holder->GetComponent<ScriptBox>()->scripts;
        scripts.erase(std::remove(scripts.begin(), scripts.end(), this), scripts.end());
    }
}

void ForceGenerator::Initialize()
{
    owner = Registry().holder;
}

bool ForceGenerator::IsOwnedBy(const ScriptBox& holder) const
{
    return Registry().holder != nullptr && &holder == Registry().holder->GetComponent<ScriptBox>();
}

void ForceGenerator::Serialize(Writer& writer)
{
    ForceGeneratorRegistry& registry = Registry();
    registry.saveIds[this] = registry.nextSaveId;
    writer.WriteUnsigned("My ID", registry.nextSaveId);
    registry.nextSaveId += 1;
}

void ForceGenerator::Deserialize(Reader& reader)
{
    const uint32_t id = static_cast<uint32_t>(reader.ReadInt());
    Registry().generatorsById[id] = this;
}

}  // namespace VornPhysics
