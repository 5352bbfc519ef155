// ScoreScript: the score, its label and the pulse of a payment.
#include "gameplay/scoring/ScoreScript.h"

#include "graphics/SpriteText.h"
#include "objects/GameObject.h"
#include "objects/Message.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

#include <cstdio>

ScoreScript::ScoreScript(std::string label_) : label(std::move(label_))
{}

std::string MakeScoreLabelPrefix(const std::string& label)
{
    return label + ": ";
}

void ScoreScript::WriteText()
{
    SpriteText* text = owner != nullptr ? owner->GetComponent<SpriteText>() : nullptr;
    if (text == nullptr)
        return;
    char number[16];
    // The longest value, -2147483648, needs 11 characters and a terminator, so 16 bytes hold any
    // score.
    std::snprintf(number, sizeof(number), "%d", score);
    text->SetText(MakeScoreLabelPrefix(label) + number);
}

void ScoreScript::Update(float dt)
{
    if (owner == nullptr)
        return;
    Transform* transform = owner->GetComponent<Transform>();
    if (!labelInitialized) {
        WriteText();
        // This must be read before the scale is written below, or the pulse would compound. Only x
        // is kept, so y takes the same scale.
        baseScale = transform->graphicsScale.x;
        pulse = 1.0f;
        labelInitialized = true;
    }
    if (pulse > 1.0f) {
        // The pulse falls by 1 per unit of dt: from the default peak of 1.1 it is back at 1 after
        // 0.1.
        pulse -= dt;
        if (pulse < 1.0f)
            pulse = 1.0f;
    }
    transform->graphicsScale = Vec3(baseScale * pulse, baseScale * pulse, 0.0f);
}

void ScoreScript::OnMessage(Message& message)
{
    // A dead object pays nothing, also when it sends the points itself.
    if (message.Name() != SentPointsMessage || message.data == nullptr || GetObjectManager().ActorIsDead())
        return;
    // The points belong to whichever text receives them; the player index is not looked at.
    score += static_cast<const SentPointsPayload*>(message.data)->points;
    WriteText();
    pulse = pulsePeak;
}

Script* CreateScoreScript()
{
    return new ScoreScript("You didn't change me");
}
