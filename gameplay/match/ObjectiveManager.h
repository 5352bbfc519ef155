// The objective sequence: runs the section list one objective after another
// on its own clock, shows a countdown in a section's last seconds and passes
// the players' contacts, triggers and messages to the running objective. It
// sits after the SegmentManager in the "segmentmanager" object's box.
//
// API:
//   class ObjectiveManager : Script (key "ObjectiveManager")
//     ObjectiveManager()     makes the countdown text object (red, inactive)
//     ~ObjectiveManager()    the countdown object dead; the objectives deleted (the running one not ended)
//     Initialize()           the SegmentManager's episode length; SectionTime 10, elapsed 0
//     Update(dt)             "shift"+"l" skips; sections start and end on the clock
//     SkipObjective()
//     OnMessage / OnTrigger / OnCollision    to the current objective, started or not
//     Serialize / Deserialize                "Sections", each objective's lines, "No more objectives"
//     Sections, SectionTime, elapsed, countdown, ObjectiveName, current, sections, next
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/match/Objective.h"
#include "objects/ObjectRef.h"
#include "objects/Script.h"

class ObjectiveManager : public Script {
public:
    static constexpr const char* Key = "ObjectiveManager";

    ObjectiveManager();
    ~ObjectiveManager() override;

    void Initialize() override;
    void Update(float dt) override;
    void OnMessage(Message& message) override;
    void OnTrigger(TriggerPair& pair) override;
    void OnCollision(VornPhysics::Contact& contact) override;
    // The bar's entries; none of them is saved.
    void DescribeFields(FieldList& fields) override;
    // Written by hand: a count followed by each objective's lines and an end line.
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    const char* GetName() const override { return Key; }

    void SkipObjective();
    // Appends a section; the manager owns it.
    void AddSection(Objective* objective);

    int32_t Sections = 0;
    float SectionTime = 0.0f;
    float elapsed = 0.0f;
    ObjectRef countdown;
    std::string ObjectiveName;
    Objective* current = nullptr;
    std::vector<std::unique_ptr<Objective>> sections;
    uint32_t next = 0;

private:
    bool AllTaken() const { return next >= sections.size(); }
    // Makes the next section current and starts it; the current one becomes
    // null when none remains.
    void StartNextSection();
    void UpdateCountdown();
};

Script* CreateObjectiveManager();
