// The objective base: the section banner and the slow motion around a start.
#include "gameplay/match/Objective.h"

#include "core/Serializer.h"
#include "gameplay/actors/LerpAnimators.h"
#include "gameplay/match/SlowMotion.h"
#include "graphics/SpriteText.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"

namespace {

// The banner comes in during the slow motion that starts with it.
constexpr float BannerHold = 2.5f;
constexpr float BannerEaseIn = 0.5f;
constexpr float BannerEaseOut = 0.5f;
constexpr float BannerRestY = -7.0f;

LerpSizeAnimator* MakeSizeAnimator(float from, float to, float duration, float delay)
{
    auto* size = new LerpSizeAnimator();
    size->from = from;
    size->to = to;
    size->endTime = duration;
    size->delay = delay;
    return size;
}

// Grows to 0.03 at the centre in its first second, then shrinks to 0.01
// while sliding down from 1.5 s on.
void AddBannerAnimators(ScriptBox& box)
{
    auto* slide = new LerpVecAnimator();
    slide->from = Vec3(0.0f, 0.0f, 0.0f);
    slide->to = Vec3(0.0f, BannerRestY, 0.0f);
    slide->endTime = 2.0f;
    slide->delay = 1.5f;
    box.AddScript(slide);
    // The second animator takes over where the first ends: its start size is the first one's end
    // size, and its 1 s delay is the first one's duration. Change them together.
    box.AddScript(MakeSizeAnimator(0.0f, 0.03f, 1.0f, 0.0f));
    box.AddScript(MakeSizeAnimator(0.03f, 0.01f, 2.5f, 1.0f));
}

}  // namespace

Objective::Objective(std::string bannerText_, int32_t runtime) : bannerText(std::move(bannerText_)), Runtime(runtime)
{}

// Creates the banner object and keeps a reference to it, so that End can remove it, and starts the
// slow motion alongside.
void Objective::Start()
{
    ObjectManager& manager = GetObjectManager();
    GameObject* object = manager.GetObject(manager.CreateObject());
    banner.Set(object);

    auto* text = object->AddComponent(new SpriteText());
    text->SetText(bannerText);
    StartSlowMotion(BannerHold, BannerEaseIn, BannerEaseOut);

    Transform* transform = object->GetComponent<Transform>();
    transform->position = Vec3(0.0f, 0.0f, 0.0f);
    // Starts at size zero, which is also where the first size animator begins, so the text does
    // not flash at full size.
    transform->graphicsScale = Vec3(0.0f, 0.0f, 0.0f);

    AddBannerAnimators(*object->AddComponent(new ScriptBox()));
    started = true;
}

// Also works when no banner is there: the lookup gives null, and the rest only resets state. Slow
// motion is stopped here too, so an objective that ends early does not leave it running.
void Objective::End()
{
    if (GameObject* object = banner.Get()) {
        object->alive = false;
    }
    banner.Clear();
    started = false;
    StopSlowMotion();
}

void Objective::Serialize(Writer& writer)
{
    // The key goes out before the fields. Deserialize loads only the fields, so choosing the
    // objective type by its key has to happen before it is called.
    WriteObjectiveKey(writer, GetKey());
    SaveFields(DescribedFields(*this), writer);
}

void Objective::Deserialize(Reader& reader)
{
    LoadFields(DescribedFields(*this), reader);
}

void WriteObjectiveKey(Writer& writer, const char* key)
{
    writer.WriteText("Objective", key);
}
