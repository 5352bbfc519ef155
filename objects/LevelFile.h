// Level and archetype files: whole objects as indented text.
//
// API:
//   std::vector<GameObject*> LoadLevel(const char* fileName)
//       appends the file's objects to the ObjectManager's list (fresh ids; ids
//       in the file are ignored) and returns them in file order; may be empty.
//       A missing or empty file prints "CAN'T FIND YO LEVEL, YA DON GOOFED!".
//       Safe to call from a script's Update or Initialize, from a destructor
//       during the sweep and from inside another load. A file that an outer
//       load is still reading is refused with the same line (no recursion),
//       and so is a file that one of the loads behind the acting object read
//       (ObjectManager.h: lineage), whenever it was: content that loads itself
//       cannot grow without end. Nothing is loaded for a dead actor.
//       Loads made while the object manager is held (object walks, messages,
//       contacts, the sweep, nested loads) count against a budget of
//       MaxLevelLoadsPerFrame, renewed by each object walk; loads past it are
//       refused, with the missing-level line once in that frame.
//   bool SaveLevel(const char* fileName)
//       writes the force-generator holder (when physics has made one) and every
//       listed object that is the level's: alive, not notSaved and not
//       permanent (Core objects count only when their level file made them
//       Core, GameObject::IsPermanent). The text goes to a temporary file that
//       replaces the old one only when complete (Writer::Open). True when the
//       whole file was written; otherwise prints
//       Could not save the level "<name>"
//       and returns false, leaving an old file of that name as it was.
//   void WriteObjectBlock(Writer&, GameObject&, unsigned id)
//       one object as a block of a level file: "<id>: {", its lines, "}"
//
//   Seam for the physics code, which owns the force-generator holder:
//   struct ForceGeneratorSaveHooks {
//       GameObject* (*existingHolder)();   the hidden holder object, or null if none yet
//       void (*resetSaveIds)();            next save id 42, both id maps emptied
//   };
//   void SetForceGeneratorSaveHooks(const ForceGeneratorSaveHooks&)
// Ownership of loaded generators is settled by Script::IsOwnedBy: a
// generator answers true only for the holder's box, so a loaded "AForceBox"
// copy never deletes one, whenever it is swept.
#pragma once

#include <cstddef>
#include <vector>

class GameObject;
class Writer;

// Far above what the busiest frame of a match loads (about a hundred, stun
// stars in every physics sub-step of a crowded frame).
constexpr size_t MaxLevelLoadsPerFrame = 256;

std::vector<GameObject*> LoadLevel(const char* fileName);
bool SaveLevel(const char* fileName);
void WriteObjectBlock(Writer& writer, GameObject& object, unsigned id);

struct ForceGeneratorSaveHooks {
    GameObject* (*existingHolder)() = nullptr;
    void (*resetSaveIds)() = nullptr;
};

void SetForceGeneratorSaveHooks(const ForceGeneratorSaveHooks& hooks);
