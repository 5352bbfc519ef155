// The one store of game objects: the object list (update and drawing order),
// ids, lookup, the deferred sweep of dead objects, the depth sort and the two
// permanent objects outside the list (mouse and camera).
//
// API:
//   ObjectManager& GetObjectManager()     built on first use, never destroyed
//   class ObjectManager
//     uint32_t CreateObject()                  a new empty object in the list; returns its id
//     uint32_t AddObject(GameObject*)          gives the next id, appends, takes ownership
//     GameObject* GetObject(uint32_t id) const null for an id never given or an object swept
//     GameObject* FindObjectByName(const std::string&) const   (and const char*; null gives null)
//                                              first living object of that (non-empty) name
//     const std::vector<GameObject*>& GetObjects() const      the list, in order
//     size_t ObjectCount() const; GameObject* ObjectAt(size_t) const
//     uint32_t GetLastId() const
//     bool NeedsSort() const; void MarkNeedsSort()
//     void KillEveryObject()                   every listed object dies at the next sweep
//     void KillObject(uint32_t id)             that one, if listed
//     GameObject* GetMouseObject() const; GameObject* GetCameraObject() const
//         never in the list, no id; bare until BuildPermanentObjects()
//         (PermanentObjects.h) gives them their parts
//   Frame stages, called by the main loop:
//     void UpdateObjects(float dt)     every listed object's Update; objects appended during
//                                      the walk are updated in the same walk, all with dt;
//                                      renews the frame's count of level loads
//     void RebuildTransforms()         paused frame: each listed object's Transform only (and
//                                      renews the count)
//     void DestroyDeadObjects()        the sweep (below)
//     void SortIfNeeded()              stable sort by Transform z when objects were added
//     void UpdatePermanentObjects(float dt)   the mouse object, then the camera object
//   Holds and retired components:
//     void Hold(); void Release()      one general counter, taken (through ObjectHold) by the
//                                      object walks, the physics step and paused pass, level
//                                      loads and message dispatch; pairs must match
//     bool IsHeld() const              a hold is taken or the sweep runs
//     void RetireComponent(Component*) a component its object gave up (replaced or removed):
//                                      deleted at once when nothing holds the manager, else
//                                      told OnRetired() and kept until the next sweep
//     void FreeRetiredComponentsOf(const GameObject*)   the object's destructor calls it
//     size_t RetiredCount() const
//   class ObjectHold                   takes a hold for its lifetime
//   The acting object and the level files behind it:
//     bool ActorIsDead() const         the object whose components run is dead, or runs for a
//                                      dead one (a message from it): it makes and pays nothing
//     bool MayMove(const GameObject*) const   false only when a dead actor would move a living object
//     uint32_t CurrentLineage() const  the chain of level files behind the actor (0: none)
//     uint32_t LineageOf(uint32_t parent, const std::string& file)   that chain and then the file
//     bool LineageHasFile(uint32_t lineage, const std::string& file) const
//     void CountLevelLoad(); size_t LevelLoadsThisFrame() const   reset by each object walk
//   class ActorScope                   while it lives, that object (or the game itself) acts
//
// Objects added while a dead object acts are born dead: they are swept with
// it. Every added object takes the actor's lineage, and a level load gives
// its objects that lineage followed by the file, so a chain of loads that
// comes back to one of its own files can be refused (LevelFile.h).
//   bool CompareObjectDepth(const GameObject*, const GameObject*)   a's z < b's z
//
// The sweep goes through the list by position: a dead object leaves the id
// map and the list and is then deleted. Its destructors may append objects,
// load levels or mark further objects dead; dead objects later in the list go
// in the same pass, earlier ones at the next sweep. A sweep asked for while
// a hold is taken or another sweep is running does nothing (the main loop
// sweeps every frame), so no object is deleted under a caller that still
// holds it. Components retired under a hold are freed first in the sweep (and
// again at its end, for those its destructors retired).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Assert.h"

class Component;
class GameObject;

class ObjectManager {
public:
    ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    uint32_t CreateObject();
    uint32_t AddObject(GameObject* object);
    GameObject* GetObject(uint32_t id) const;
    GameObject* FindObjectByName(const std::string& name) const;
    GameObject* FindObjectByName(const char* name) const;

    const std::vector<GameObject*>& GetObjects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }
    GameObject* ObjectAt(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    uint32_t GetLastId() const { return lastId_; }

    bool NeedsSort() const { return needsSort_; }
    void MarkNeedsSort() { needsSort_ = true; }

    void KillEveryObject();
    void KillObject(uint32_t id);

    GameObject* GetMouseObject() const { return mouseObject_; }
    GameObject* GetCameraObject() const { return cameraObject_; }

    void UpdateObjects(float dt);
    void RebuildTransforms();
    void DestroyDeadObjects();
    void SortIfNeeded();
    void UpdatePermanentObjects(float dt);

    void Hold() { ++holdDepth_; }
    void Release()
    {
        BRINEWHIRL_ASSERT(holdDepth_ > 0);
        --holdDepth_;
    }
    bool IsHeld() const { return holdDepth_ > 0 || sweeping_; }
    void RetireComponent(Component* component);
    void FreeRetiredComponentsOf(const GameObject* object);
    size_t RetiredCount() const { return retired_.size(); }

    // Who acts: the object whose components run, whether it (or the one it
    // runs for) is dead, and the level files behind it.
    struct Actor {
        const GameObject* object = nullptr;
        bool dead = false;
        uint32_t lineage = 0;
    };
    const Actor& CurrentActor() const { return actor_; }
    void SetActor(const Actor& actor) { actor_ = actor; }
    bool ActorIsDead() const { return actor_.dead; }
    bool MayMove(const GameObject* target) const;
    uint32_t CurrentLineage() const { return actor_.lineage; }
    uint32_t LineageOf(uint32_t parent, const std::string& file);
    bool LineageHasFile(uint32_t lineage, const std::string& file) const;

    void CountLevelLoad() { ++levelLoadsThisFrame_; }
    size_t LevelLoadsThisFrame() const { return levelLoadsThisFrame_; }

private:
    GameObject* mouseObject_ = nullptr;
    GameObject* cameraObject_ = nullptr;
    std::vector<GameObject*> objects_;
    std::unordered_map<uint32_t, GameObject*> byId_;
    uint32_t lastId_ = 0;
    bool needsSort_ = false;

    void FreeRetiredComponents();

    int holdDepth_ = 0;
    bool sweeping_ = false;
    std::vector<Component*> retired_;

    Actor actor_;
    // Node 0 is the empty chain; each node is a file after its parent's chain.
    struct LineageNode {
        std::string file;
        uint32_t parent = 0;
    };
    std::vector<LineageNode> lineages_{LineageNode{}};
    std::map<std::pair<uint32_t, std::string>, uint32_t> lineageIndex_;
    size_t levelLoadsThisFrame_ = 0;
};

ObjectManager& GetObjectManager();

// Nothing is swept and no component is deleted under the holder while it lives.
class ObjectHold {
public:
    ObjectHold() { GetObjectManager().Hold(); }
    ~ObjectHold() { GetObjectManager().Release(); }
    ObjectHold(const ObjectHold&) = delete;
    ObjectHold& operator=(const ObjectHold&) = delete;
};

// The object acts while the scope lives: its components' update, the messages
// it receives, its contacts. It counts as dead when it is dead or when a dead
// actor made the call. The game itself (a restart) acts for nobody.
class ActorScope {
public:
    struct TheGame {};
    explicit ActorScope(const GameObject* object);
    explicit ActorScope(TheGame);
    ~ActorScope() { GetObjectManager().SetActor(saved_); }
    ActorScope(const ActorScope&) = delete;
    ActorScope& operator=(const ActorScope&) = delete;

private:
    ObjectManager::Actor saved_;
};

bool CompareObjectDepth(const GameObject* a, const GameObject* b);
