// The force-generator base, the hidden holder object and the save ids.
#include "physics/ForceGenerator.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "core/Serializer.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"
#include "physics/RigidBody.h"

namespace {

struct ForceGeneratorRegistry {
    GameObject* holder = nullptr;
    std::unordered_map<const VornPhysics::ForceGenerator*, uint32_t> saveIds;
    std::unordered_map<uint32_t, VornPhysics::ForceGenerator*> generatorsById;
    uint32_t nextSaveId = 42;
    // The holder's generators as the last save wrote them, in order; a
    // generator read back from that file takes the place of its row.
    std::vector<VornPhysics::ForceGenerator*> lastSaved;
    // Generators whose place a loaded one took: out of the holder, still alive.
    std::vector<VornPhysics::ForceGenerator*> replaced;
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

namespace {

bool Holds(const std::vector<VornPhysics::ForceGenerator*>& list, const VornPhysics::ForceGenerator* generator)
{
    return std::find(list.begin(), list.end(), generator) != list.end();
}

// Whether a living listed object's body uses or anchors the generator.
bool InUse(const VornPhysics::ForceGenerator* generator)
{
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const auto* body = object->GetComponent<VornPhysics::RigidBody>();
        if (object->alive && body != nullptr &&
            (Holds(body->generators, generator) || Holds(body->anchoredGenerators, generator))) {
            return true;
        }
    }
    return false;
}

// Whether a living listed object carries the generator in its own ScriptBox.
bool CarriedByLivingObject(const VornPhysics::ForceGenerator* generator)
{
    for (const GameObject* object : GetObjectManager().GetObjects()) {
        const ScriptBox* box = object->alive ? object->GetComponent<ScriptBox>() : nullptr;
        if (box != nullptr && std::find(box->scripts.begin(), box->scripts.end(), generator) != box->scripts.end()) {
            return true;
        }
    }
    return false;
}

// The holder writes every generator but those an object carries: a living
// carrier writes it itself, and one whose carrier is gone is written only
// while a living body still uses it.
bool WrittenInHolder(const VornPhysics::ForceGenerator* generator)
{
    return !generator->carriedByObject || (!CarriedByLivingObject(generator) && InUse(generator));
}

// Generators carried by objects that are gone and used by no body belong to
// nothing any more: out of the holder (still alive, like every generator),
// so reloading the level that carried them never adds to the holder.
void DropOrphans(std::vector<Script*>& held)
{
    ForceGeneratorRegistry& registry = Registry();
    for (auto at = held.begin(); at != held.end();) {
        auto* generator = dynamic_cast<VornPhysics::ForceGenerator*>(*at);
        if (generator != nullptr && generator->carriedByObject && !CarriedByLivingObject(generator) &&
            !InUse(generator)) {
            registry.replaced.push_back(generator);
            at = held.erase(at);
        } else {
            ++at;
        }
    }
}

// A generator being added to a loaded copy of the holder: when the last save
// wrote a generator of the same kind in that row and no living body uses it
// any more, the loaded one takes its place in the holder. The old one is
// kept (generators live for the whole run; code may still hold it) but is
// saved no more, so saving and loading again and again keeps the holder and
// the file as they are.
void ReplaceSavedRow(VornPhysics::ForceGenerator* loaded, const ScriptBox& copy)
{
    ForceGeneratorRegistry& registry = Registry();
    size_t row = 0;
    for (Script* script : copy.scripts) {
        if (script == loaded) {
            break;
        }
        if (dynamic_cast<VornPhysics::ForceGenerator*>(script) != nullptr) {
            ++row;
        }
    }
    if (row >= registry.lastSaved.size()) {
        return;
    }
    VornPhysics::ForceGenerator* old = registry.lastSaved[row];
    std::vector<Script*>& held = registry.holder->GetComponent<ScriptBox>()->scripts;
    const auto oldAt = std::find(held.begin(), held.end(), old);
    if (old == nullptr || old == loaded || oldAt == held.end() || std::strcmp(old->GetName(), loaded->GetName()) != 0 ||
        InUse(old)) {
        return;
    }
    std::erase(held, static_cast<Script*>(loaded));
    *std::find(held.begin(), held.end(), old) = loaded;
    registry.lastSaved[row] = loaded;
    registry.replaced.push_back(old);
}

}  // namespace

void ResetForceGeneratorSaveIds()
{
    ForceGeneratorRegistry& registry = Registry();
    registry.nextSaveId = 42;
    registry.saveIds.clear();
    registry.generatorsById.clear();
    // A save follows: remember the rows it writes in the holder.
    registry.lastSaved.clear();
    if (registry.holder != nullptr) {
        std::vector<Script*>& held = registry.holder->GetComponent<ScriptBox>()->scripts;
        DropOrphans(held);
        for (Script* script : held) {
            auto* generator = dynamic_cast<VornPhysics::ForceGenerator*>(script);
            if (generator != nullptr && WrittenInHolder(generator)) {
                registry.lastSaved.push_back(generator);
            }
        }
    }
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
    std::replace(registry.lastSaved.begin(), registry.lastSaved.end(), this, static_cast<ForceGenerator*>(nullptr));
    std::erase(registry.replaced, this);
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
    GameObject* holder = Registry().holder;
    // Added to a box other than the holder's: a loaded copy of the holder, or
    // an ordinary object that carries the generator.
    if (owner != nullptr && owner != holder) {
        if (owner->name != "AForceBox") {
            carriedByObject = true;
        } else if (const ScriptBox* copy = owner->GetComponent<ScriptBox>()) {
            ReplaceSavedRow(this, *copy);
        }
    }
    owner = holder;
}

bool ForceGenerator::IsSavedWith(const ScriptBox& box) const
{
    const GameObject* holder = Registry().holder;
    return holder == nullptr || &box != holder->GetComponent<ScriptBox>() || WrittenInHolder(this);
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
    Script::Serialize(writer);
}

void ForceGenerator::Deserialize(Reader& reader)
{
    const uint32_t id = static_cast<uint32_t>(reader.ReadInt());
    Registry().generatorsById[id] = this;
    Script::Deserialize(reader);
}

}  // namespace VornPhysics
