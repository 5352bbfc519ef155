// Shared set-up for the object tests: registered types, an empty object list,
// and a small script that records what happens to it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Serializer.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/PermanentObjects.h"
#include "objects/Script.h"
#include "objects/ScriptBox.h"
#include "objects/ScriptRegistry.h"

// Kills every listed object and sweeps, so a test starts with an empty list.
inline void ClearObjectList()
{
    ObjectManager& manager = GetObjectManager();
    manager.KillEveryObject();
    manager.DestroyDeadObjects();
}

// A script whose hooks a test can set; it counts its calls in a shared log.
class ProbeScript : public Script {
public:
    explicit ProbeScript(std::string key = "probe") : key_(std::move(key)) {}
    ~ProbeScript() override
    {
        if (onDestroy) {
            onDestroy(*this);
        }
    }

    void Update(float dt) override
    {
        ++updates;
        lastDt = dt;
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void Initialize() override { ++initializes; }
    void OnMessage(Message& message) override { messages.push_back(message.GetName()); }
    void Serialize(Writer& writer) override { writer.WriteInt("value", value); }
    void Deserialize(Reader& reader) override { value = reader.ReadInt(); }
    const char* GetName() const override { return key_.c_str(); }

    std::string key_;
    int updates = 0;
    int initializes = 0;
    int value = 0;
    float lastDt = -1.0f;
    std::vector<std::string> messages;
    std::function<void(ProbeScript&)> onUpdate;
    std::function<void(ProbeScript&)> onDestroy;
};

inline Script* CreateProbeScript()
{
    return new ProbeScript("probe");
}
inline Script* CreateOtherProbeScript()
{
    return new ProbeScript("otherprobe");
}

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        RegisterScript("probe", CreateProbeScript);
        RegisterScript("otherprobe", CreateOtherProbeScript);
        ClearObjectList();
        // A walk over the empty list: the test starts a frame of its own, with
        // the whole level-load budget.
        GetObjectManager().UpdateObjects(0.0f);
    }
    void TearDown() override { ClearObjectList(); }

    // A new listed object with a name.
    static GameObject* MakeObject(const std::string& name)
    {
        ObjectManager& manager = GetObjectManager();
        GameObject* object = manager.GetObject(manager.CreateObject());
        object->name = name;
        return object;
    }
};
