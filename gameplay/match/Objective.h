// Base of the minigames a match runs as timed sections. The ObjectiveManager
// owns them, starts one per section, updates it, ends it when its time is up
// and passes it the players' contacts, triggers and messages.
//
// API:
//   class Objective
//     Objective(std::string bannerText, int32_t runtime)
//     virtual void Start()          base: the banner (text growing in at the centre,
//                                   settling at (0, -7)), slow motion, started
//     virtual void Update(float dt) = 0
//     virtual void End()            base: the banner dead, not started, slow motion stopped
//     virtual void OnTrigger / OnCollision / OnMessage    base: nothing
//     virtual const char* GetKey() const = 0  the registry key, saved on the first line
//     virtual void DescribeFields(FieldList&) the saved fields (FieldList.h); base: none
//     virtual void Serialize(Writer&)         first line "Objective" with the key, then the fields
//     virtual void Deserialize(Reader&)       the lines after the "Objective" line: the fields
//     std::string bannerText; bool started; ObjectRef banner; int32_t Runtime (seconds)
// An objective that overrides Start or End calls the base one too.
#pragma once

#include <cstdint>
#include <string>

#include "objects/ObjectRef.h"

class FieldList;
class Message;
class Reader;
class Writer;
struct TriggerPair;
namespace VornPhysics {
struct Contact;
}

class Objective {
public:
    Objective(std::string bannerText, int32_t runtime);
    virtual ~Objective() = default;
    Objective(const Objective&) = delete;
    Objective& operator=(const Objective&) = delete;

    virtual void Start();
    virtual void Update(float dt) = 0;
    virtual void End();
    virtual void OnTrigger(TriggerPair& pair) { (void)pair; }
    virtual void OnCollision(VornPhysics::Contact& contact) { (void)contact; }
    virtual void OnMessage(Message& message) { (void)message; }
    virtual const char* GetKey() const = 0;
    virtual void DescribeFields(FieldList& fields) { (void)fields; }
    virtual void Serialize(Writer& writer);
    virtual void Deserialize(Reader& reader);

    std::string bannerText;
    bool started = false;
    ObjectRef banner;
    int32_t Runtime;
};

// Writes an objective block's first line: "Objective" with the key.
void WriteObjectiveKey(Writer& writer, const char* key);
