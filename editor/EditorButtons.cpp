// The fourteen buttons of the editor's "options" bar.
#include "editor/Editor.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "gameplay/match/Arena.h"
#include "gameplay/match/Objective.h"
#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SegmentManager.h"
#include "gameplay/minigames/KingOfTheHill.h"
#include "gameplay/minigames/whale/WhaleBoss.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"

namespace {

// Turns presses on the options bar into changes to the level. A callback gets an untyped pointer
// and must cast it to exactly what its button was bound to: a character field, a component number
// or a string, while several ignore it. The making buttons mostly start from NewObject and hang
// components on the result. Objects are removed by clearing alive, which leaves them listed until
// a later pass destroys them. Saving and loading share one convention: the level duration travels
// as the name of an otherwise bare object at the end of the file.
constexpr float DefaultRestitution = 1.0f;
constexpr float SphereTimerEnd = 9999.0f;

// The field a button was given, or "" for none.
std::string FieldText(void* clientData)
{
    const char* field = static_cast<const char*>(clientData);
    // The length is capped at the field's size, so a buffer filled to its last byte without a
    // terminator is not read past its end.
    return field != nullptr ? std::string(field, strnlen(field, Editor::NameFieldSize)) : std::string();
}

GameObject* NewObject()
{
    ObjectManager& manager = GetObjectManager();
    return manager.GetObject(manager.CreateObject());
}

// At the origin, scale (1, 1, 0), mass 1, free to turn, at rest.
GameObject* NewPhysicsObject(AttachShape shape)
{
    PhysicsDef def;
    def.shape = shape;
    def.restitution = DefaultRestitution;
    return AttachPhysics(NewObject(), def);
}

VornPhysics::SphereCollider* AddGhostSphere(GameObject* object)
{
    VornPhysics::SphereCollider* sphere = VornPhysics::MakeSphereCollider(1.0f, DefaultRestitution);
    sphere->ghost = true;
    return object->AddComponent(sphere);
}

// The level duration as the record object's name: fixed, six decimals.
std::string DurationName(float duration)
{
    // Wide enough for the longest finite float: a sign, 39 digits, the point, six decimals and the
    // terminator make 48 characters. A duration of 90 becomes "90.000000".
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(duration));
    return text;
}

// The last object of a loaded level is the duration record only when its
// name is a plain number and it holds nothing but its Transform.
bool IsDurationRecord(const GameObject* object)
{
    // The name alone is not proof, since a designer may call a real object "12"; the component
    // check below keeps such an object from being taken for the record.
    if (!IsDurationName(object->name))
        return false;
    // Starts at 1 because slot 0 is the Transform, which the record is allowed to have.
    for (size_t slot = 1; slot < ComponentTypeCount; ++slot) {
        if (object->GetComponent(static_cast<ComponentType>(slot)) != nullptr)
            return false;
    }
    return true;
}

// A level that cannot be written is reported by SaveLevel itself.
void ReportUnwrittenArchetype(const std::string& fileName)
{
    std::printf("Could not save the archetype \"%s\"\n", fileName.c_str());
    std::fflush(stdout);
}

}  // namespace

// Accepts an optional sign, then digits with at most one point among them. "90.000000", "-5" and
// ".5" pass; "1e5", "1.2.3" and "12 " do not. The plain form is enough because DurationName writes
// with %f, which uses no exponent.
bool IsDurationName(const std::string& name)
{
    size_t at = 0;
    if (at < name.size() && (name[at] == '-' || name[at] == '+'))
        ++at;
    size_t digits = 0;
    bool point = false;
    for (; at < name.size(); ++at) {
        if (name[at] >= '0' && name[at] <= '9') {
            ++digits;
        } else if (name[at] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Without a digit count, an empty name, a lone "+" or a lone "." would get this far and pass
    // as a number.
    return digits > 0;
}

void Editor::OnMakeDefaultBox(void* clientData)
{
    (void)clientData;
    GameObject* object = NewPhysicsObject(AttachBox);
    Sprite* sprite = object->AddComponent(new Sprite());
    sprite->SetTexture("tstc.png");
    // The collider and the body below are used without a null check: they come from AttachPhysics,
    // called with AttachBox inside NewPhysicsObject.
    object->GetComponent<VornPhysics::BoxCollider>()->ghost = false;
    object->AddComponent(new ScriptBox());
    object->GetComponent<VornPhysics::RigidBody>()->damping = 1.0f;
}

void Editor::OnMakeDefaultSphere(void* clientData)
{
    (void)clientData;
    GameObject* object = NewPhysicsObject(AttachSphere);
    object->AddComponent(new Sprite());
    object->GetComponent<VornPhysics::SphereCollider>()->ghost = false;
    ScriptBox* box = object->AddComponent(new ScriptBox());
    box->AddScript(new DeathTimer(SphereTimerEnd));
    // The scoring component comes by name; its defaults are the ones wanted.
    object->AddComponent("GivePoints");
    VornPhysics::RigidBody* body = object->GetComponent<VornPhysics::RigidBody>();
    // Replaces the mass of 1 that NewPhysicsObject gives. A zero inverse mass stands for an
    // infinite mass, so impulses do not move the sphere.
    body->inverseMass = 0.0f;
    body->damping = 1.0f;
    object->GetComponent<Transform>()->graphicsScale = Vec3(2.0f, 2.0f, 0.0f);
}

void Editor::OnMakeDefaultObject(void* clientData)
{
    (void)clientData;
    AddGhostSphere(NewObject());
}

void Editor::OnMakeSegmentManager(void* clientData)
{
    (void)clientData;
    GameObject* object = NewObject();
    AddGhostSphere(object);
    ScriptBox* box = object->AddComponent(new ScriptBox());
    box->AddScript(new SegmentManager());
    auto* objectives = new ObjectiveManager();
    box->AddScript(objectives);
    // The registry may return null for the key; the manager is then kept without this section.
    if (Objective* hill = CreateObjective(KingOfTheHill::Key)) {
        hill->bannerText = "Stay in the circle!";
        objectives->AddSection(hill);
    }
    // Sections is a separate count beside the vector, so it is set only after the hill had its
    // chance to be added. Set earlier, it could disagree with the vector's size.
    objectives->Sections = static_cast<int32_t>(objectives->sections.size());
    object->name = "segmentmanager";
    object->Core = true;
}

void Editor::OnMakeAssemblage(void* clientData)
{
    MakeWhaleAssemblage(clientData);
}

void Editor::OnMakeCoreLevelStuff(void* clientData)
{
    (void)clientData;
    // A further arena beside whatever is there.
    BuildArena();
}

// Writes the level twice, under the typed name and as a numbered copy, with a temporary record
// object holding the duration. An empty name does nothing, so neither a record nor a copy is made.
void Editor::OnSaveLevel(void* clientData)
{
    const std::string fileName = FieldText(clientData);
    if (fileName.empty())
        return;
    Editor& editor = GetEditor();
    // Written last: the newest listed object, and not Core.
    GameObject* record = NewObject();
    record->name = DurationName(editor.levelDuration);
    SaveLevel(fileName.c_str());
    // With the counter at 3 and the name "reef.txt" this gives "autosaves/autosave-3-reef.txt".
    // The counter goes up after the copy, so the next save in this run gets another name.
    const std::string copy = "autosaves/autosave-" + std::to_string(editor.saveCounter) + "-" + fileName;
    SaveLevel(copy.c_str());
    ++editor.saveCounter;
    // The record must stay alive through both saves and go afterwards; otherwise it would remain
    // in the level as an ordinary object.
    record->alive = false;
}

void Editor::OnLoadLevel(void* clientData)
{
    const std::string fileName = FieldText(clientData);
    // The level shown so far goes, its own Core objects with it; the arena stays.
    const ObjectManager& manager = GetObjectManager();
    // Runs before LoadLevel, so the new objects are not marked along with the old ones. Clearing
    // alive does not shorten the list, so the index stays valid throughout.
    for (size_t i = 0; i < manager.ObjectCount(); ++i) {
        GameObject* object = manager.ObjectAt(i);
        if (!object->IsPermanent())
            object->alive = false;
    }
    std::vector<GameObject*> loaded = LoadLevel(fileName.c_str());
    // The empty test comes first because back() on an empty vector is undefined. A level without a
    // record keeps the editor's current duration, and its death timers are left as loaded.
    if (loaded.empty() || !IsDurationRecord(loaded.back()))
        return;
    GameObject* record = loaded.back();
    Editor& editor = GetEditor();
    editor.levelDuration = ParseFloatClamped(record->name);
    record->alive = false;
    // The record is taken out so that SetDeathTimers receives just the level's real objects.
    loaded.pop_back();
    SetDeathTimers(loaded, editor.levelDuration);
}

void Editor::OnSaveArchetype(void* clientData)
{
    const std::string fileName = FieldText(clientData);
    GameObject* object = GetEditor().GetSelectedObject();
    // Checked before the file is opened, so a press without a name or a selection leaves an
    // existing file untouched.
    if (fileName.empty() || object == nullptr)
        return;
    Writer writer;
    if (!writer.Open(fileName)) {
        ReportUnwrittenArchetype(fileName);
        return;
    }
    WriteObjectBlock(writer, *object, object->id);
    // A failure can still show up when the file is closed, so this result counts as much as that
    // of Open.
    if (!writer.Close())
        ReportUnwrittenArchetype(fileName);
}

// Reads the archetype with the same loader as a level but clears nothing first, so it joins the
// objects already there. The last loaded object is moved to the origin and must have a Transform.
void Editor::OnLoadArchetype(void* clientData)
{
    const std::string fileName = FieldText(clientData);
    const std::vector<GameObject*> loaded = LoadLevel(fileName.c_str());
    if (!loaded.empty())
        loaded.back()->GetComponent<Transform>()->position = Vec3(0.0f, 0.0f, 0.0f);
}

void Editor::OnLoadTexture(void* clientData)
{
    const std::string fileName = FieldText(clientData);
    if (!fileName.empty())
        Graphics::LoadTexture(fileName);
}

void Editor::OnAddComponent(void* clientData)
{
    const int32_t* type = static_cast<const int32_t*>(clientData);
    GameObject* object = GetEditor().GetSelectedObject();
    // A value typed past the enumeration names nothing.
    if (type == nullptr || object == nullptr || *type < 0 || *type >= ComponentTypeCount)
        return;
    object->AddComponent(ComponentTypeNames[*type]);
}

// The client data here is a std::string, not the character buffer FieldText reads. A selected
// object without a ScriptBox is left unchanged; no box is added for it.
void Editor::OnAddScript(void* clientData)
{
    const std::string* name = static_cast<const std::string*>(clientData);
    GameObject* object = GetEditor().GetSelectedObject();
    ScriptBox* box = object != nullptr ? object->GetComponent<ScriptBox>() : nullptr;
    if (name != nullptr && box != nullptr)
        box->AddScriptByName(*name);
}

// Only marks the object; the main loop's DestroyDeadObjects call removes it, in paused frames as
// well as running ones.
void Editor::OnKillSelectedObject(void* clientData)
{
    (void)clientData;
    if (GameObject* object = GetEditor().GetSelectedObject())
        object->alive = false;
}
