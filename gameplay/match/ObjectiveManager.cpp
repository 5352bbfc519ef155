// The objective sequence: sections on their own clock, the countdown, the
// developer skip, and the saved section list.
#include "gameplay/match/ObjectiveManager.h"

#include <cstdio>

#include "core/Input.h"
#include "core/Serializer.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/match/SegmentManager.h"
#include "graphics/SpriteText.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

namespace {

// Runs the objectives one after another on a shared section clock. Update adds to elapsed,
// refreshes the countdown, and either updates the current objective or ends it and starts the
// next. Contacts, triggers and messages go to the objective that is current. Deserialize fills the
// list that Serialize writes, and Update does nothing until that list has an entry.
constexpr float FirstSectionTime = 10.0f;
// The countdown shows from this many seconds left.
constexpr float CountdownStart = 3.0f;
constexpr float CountdownScale = 0.06f;

constexpr const char* SectionsEndKey = "No more objectives";

// The editor's "Add Objective" button: pressing it changes nothing.
void PressAddObjective(void*)
{}

// The next line without consuming it.
LineKind PeekLine(const Reader& reader, std::string& first, std::string& second)
{
    // A copy of the reader does the reading, so the caller's position stays put and the line can
    // still be read for real.
    Reader peek = reader;
    return peek.ReadLine(first, second);
}

}  // namespace

ObjectiveManager::ObjectiveManager()
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    // Made again whenever the manager is: no level holds it.
    object->notSaved = true;
    object->GetComponent<Transform>()->graphicsScale = Vec3(0.02f, 0.02f, 0.0f);
    auto* text = object->AddComponent(new SpriteText());
    text->r = 1.0f;
    text->g = 0.0f;
    text->b = 0.0f;
    text->a = 1.0f;
    text->active = false;
    countdown.Set(object);
}

ObjectiveManager::~ObjectiveManager()
{
    // The countdown is an object of its own, so it is retired here; otherwise it would outlive the
    // manager.
    if (GameObject* object = countdown.Get()) {
        object->alive = false;
    }
}

void ObjectiveManager::Initialize()
{
    if (owner != nullptr) {
        auto* box = owner->GetComponent<ScriptBox>();
        if (auto* segments = box != nullptr ? box->GetScript<SegmentManager>() : nullptr) {
            segments->episodeLength = segments->EpisodeLength();
        }
    }
    SectionTime = FirstSectionTime;
    elapsed = 0.0f;
}

void ObjectiveManager::AddSection(Objective* objective)
{
    if (objective != nullptr) {
        // The list takes ownership of the objective.
        sections.emplace_back(objective);
    }
}

// Leaves elapsed to the caller, which has either carried the overshoot or cleared it. It does not
// end the old objective either, so that must be done first.
void ObjectiveManager::StartNextSection()
{
    if (AllTaken()) {
        current = nullptr;
        return;
    }
    current = sections[next++].get();
    current->Start();
    SectionTime = static_cast<float>(current->Runtime);
}

void ObjectiveManager::Update(float dt)
{
    // Tested before the skip key, so a finished sequence cannot be revived. A last section that
    // never sets started, such as a NullObjective, counts as finished too.
    if (AllTaken() && (current == nullptr || !current->started)) {
        return;  // the sequence is over
    }
    if (Input::IsKeyDown("shift") && Input::IsLetterTriggered("l")) {
        SkipObjective();
    }
    if (current == nullptr) {
        // Right after a skip ended the last section, that section runs again.
        current = AllTaken() ? sections.back().get() : sections[next++].get();
        current->Start();
        // After a skip past the end, SectionTime still holds that section's time, so the repeat
        // keeps it.
        if (SectionTime == 0.0f) {
            elapsed = 0.0f;
            SectionTime = static_cast<float>(current->Runtime);
        }
    }

    elapsed += dt;
    UpdateCountdown();

    if (elapsed > SectionTime) {
        // Must precede StartNextSection, which replaces SectionTime: 20.03 against 20 leaves 0.03.
        elapsed -= SectionTime;  // the overshoot carries into the next section
        if (current->started) {
            current->End();
        }
        StartNextSection();
    } else if (current->started) {
        current->Update(dt);
    }
}

void ObjectiveManager::UpdateCountdown()
{
    GameObject* object = countdown.Get();
    auto* text = object != nullptr ? object->GetComponent<SpriteText>() : nullptr;
    if (text == nullptr) {
        return;
    }
    const float left = SectionTime - elapsed;
    if (!(left < CountdownStart) || current == nullptr || current->bannerText.empty()) {
        text->active = false;
        return;
    }
    // 5 down to 0, each for half a second, shrinking from 0.06 toward 0.
    const float halves = 2.0f * left;
    const int number = static_cast<int>(halves);
    const float fraction = halves - static_cast<float>(number);
    text->active = true;
    text->SetText(std::to_string(number));
    object->GetComponent<Transform>()->graphicsScale = Vec3(fraction * CountdownScale, fraction * CountdownScale, 0.0f);
}

void ObjectiveManager::SkipObjective()
{
    if (AllTaken() && current == nullptr) {
        return;
    }
    elapsed = 0.0f;
    if (current != nullptr && current->started) {
        current->End();
    }
    StartNextSection();
}

void ObjectiveManager::OnMessage(Message& message)
{
    // With no current objective the event is dropped, here and in the two forwards below.
    if (current != nullptr) {
        current->OnMessage(message);
    }
}

void ObjectiveManager::OnTrigger(TriggerPair& pair)
{
    if (current != nullptr) {
        current->OnTrigger(pair);
    }
}

void ObjectiveManager::OnCollision(VornPhysics::Contact& contact)
{
    if (current != nullptr) {
        current->OnCollision(contact);
    }
}

void ObjectiveManager::DescribeFields(FieldList& fields)
{
    fields.Group("ObjectiveManager");
    fields.Int("Sections", &Sections).EditorOnly();
    fields.Float("SectionTime", &SectionTime).EditorOnly().ReadOnly();
    fields.String("ObjectiveName", &ObjectiveName).EditorOnly();
    fields.Button("Add Objective", PressAddObjective, nullptr).Label("Add above objective");
}

void ObjectiveManager::Serialize(Writer& writer)
{
    writer.WriteInt("Sections", static_cast<int32_t>(sections.size()));
    for (const auto& objective : sections) {
        objective->Serialize(writer);
    }
    writer.WriteText(SectionsEndKey, "Done");
}

void ObjectiveManager::Deserialize(Reader& reader)
{
    const int32_t count = reader.ReadInt();
    std::string first;
    std::string second;
    for (int32_t n = 0; n < count; ++n) {
        // Stops at the block's end (a count larger than the list) and at the end line.
        if (PeekLine(reader, first, second) != ValueLine || first == SectionsEndKey) {
            break;
        }
        const std::string key = reader.ReadString();
        if (Objective* objective = CreateObjective(key)) {
            // The objective reads its own lines first, so the reader stands at the next section's
            // line when the loop goes on.
            objective->Deserialize(reader);
            AddSection(objective);
            continue;
        }
        // An unknown key: its lines belong to nobody, so pass over them up
        // to the next section or the end line.
        std::printf("%s could not be found.\n", key.c_str());
        std::fflush(stdout);
        // A skipped section still uses up one turn of the loop: a count of 3 with one unknown key
        // yields 2 objectives.
        while (PeekLine(reader, first, second) == ValueLine && first != "Objective" && first != SectionsEndKey) {
            reader.ReadString();
        }
    }
    if (PeekLine(reader, first, second) == ValueLine) {
        reader.ReadString();  // "No more objectives"
    }
}

Script* CreateObjectiveManager()
{
    return new ObjectiveManager();
}
