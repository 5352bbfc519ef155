// Force generators act on bodies during integration. They are scripts, but all
// of them belong to one hidden holder object ("AForceBox", id 1337, Core, not
// in the object list); bodies refer to them by pointer while running and by
// save id in level files.
#pragma once

#include <cstdint>

#include "objects/Script.h"

class GameObject;
class ScriptBox;

namespace VornPhysics {

class RigidBody;

class ForceGenerator : public Script {
public:
    // Registers the generator in the holder: appended to its box, owner set,
    // Initialize called.
    ForceGenerator();
    // Generators live for the whole run; one deleted anyway leaves the holder
    // and the id maps, so nothing points at it.
    ~ForceGenerator() override;

    // The holder may have been read back from a file into a listed copy; the
    // generator stays the hidden holder's and points its owner back there.
    // Read back that way, it takes the place in the holder of the generator
    // the last save wrote in its row (same kind, used by no living body), so
    // saving and reloading never grows the holder or the file.
    void Initialize() override;
    // Only the hidden holder's box deletes a generator.
    bool IsOwnedBy(const ScriptBox& holder) const override;
    // A generator that an ordinary object carries in its ScriptBox is saved
    // with that object, not with the holder; once its carrier is gone it is
    // saved with the holder only while a living body uses it, and otherwise
    // leaves the holder at the next save.
    bool IsSavedWith(const ScriptBox& box) const override;

    // Records and writes the save id ("My ID"), then the described fields.
    // The id is made at save time, so it is written here, not described.
    void Serialize(Writer& writer) override;
    // Reads the save id and enters it in the id map, then the described fields.
    void Deserialize(Reader& reader) override;

    virtual void UpdateForce(RigidBody* body) = 0;
    virtual void SetBase(GameObject* object) { (void)object; }
    virtual bool IsValid() const { return true; }

    // Set when an ordinary object's box takes the generator.
    bool carriedByObject = false;
};

}  // namespace VornPhysics

// The hidden holder's ScriptBox, made on first need.
ScriptBox* GetForceBox();
// The holder object, or null when no generator was ever made.
GameObject* ExistingForceBoxObject();

// Save ids: 0 for a generator without one; null for an id that names none.
uint32_t GetForceGeneratorSaveId(const VornPhysics::ForceGenerator* generator);
VornPhysics::ForceGenerator* FindForceGeneratorById(uint32_t id);
// Next save id 42, both maps emptied; run by every save before the holder is written.
void ResetForceGeneratorSaveIds();
