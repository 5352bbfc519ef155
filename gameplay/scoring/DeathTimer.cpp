// DeathTimer: ends its object after a lifetime in game seconds.
#include "gameplay/scoring/DeathTimer.h"

#include "core/Serializer.h"
#include "gameplay/scoring/GivePoints.h"
#include "objects/EditorVars.h"
#include "objects/GameObject.h"

DeathTimer::DeathTimer(float endTime_) : endTime(endTime_)
{}

void DeathTimer::Update(float dt)
{
    timer += dt;
    // "At least the end time": an end time that is not a number never comes.
    if (!(timer >= endTime) || owner == nullptr) {
        return;
    }
    // An object worth points breaks instead; it goes once it has flown off.
    if (auto* points = owner->GetComponent<GivePoints>()) {
        points->Break();
        return;
    }
    owner->alive = false;
}

void DeathTimer::ShowInEditor()
{
    EditorVars::PushGroup(Key);
    EditorVars::AddFloatVar("timer", &timer, true);
    EditorVars::AddFloatVar("end time", &endTime, true);
    EditorVars::PopGroup();
}

void DeathTimer::Serialize(Writer& writer)
{
    writer.WriteFloat("Time", endTime);
}

void DeathTimer::Deserialize(Reader& reader)
{
    endTime = reader.ReadFloat(endTime);
}

Script* CreateDeathTimer()
{
    return new DeathTimer(3.0f);
}
