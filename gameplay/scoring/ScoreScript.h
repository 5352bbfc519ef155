// A player's score text: adds the points that arrive in "sentPoints"
// messages, writes "<label>: <score>" into the object's SpriteText and
// pulses the text at every payment.
//
// API:
//   struct SentPointsPayload { int32_t points; int32_t player; }   data of "sentPoints"
//   constexpr const char* SentPointsMessage = "sentPoints"
//   class ScoreScript : Script (key "ScoreScript")
//     explicit ScoreScript(std::string label)
//     Update(dt)          first update writes the text and takes the base scale; then the
//                         pulse shrinks back to 1 and the scale follows it
//     OnMessage(message)  "sentPoints": adds the points, rewrites the text, pulse := pulsePeak
//   std::string MakeScoreLabelPrefix(const std::string& label)   label + ": "
//   Script* CreateScoreScript()   label "You didn't change me"
// Without a SpriteText the text steps are skipped; the score still counts.
#pragma once

#include "objects/Script.h"

#include <cstdint>
#include <string>

struct SentPointsPayload {
    int32_t points;
    int32_t player;
};

constexpr const char* SentPointsMessage = "sentPoints";

class ScoreScript : public Script {
public:
    static constexpr const char* Key = "ScoreScript";

    explicit ScoreScript(std::string label);

    void Update(float dt) override;
    void OnMessage(Message& message) override;
    const char* GetName() const override { return Key; }

    int32_t score = 0;
    std::string label;
    bool labelInitialized = false;
    float pulse = 0.0f;
    float pulsePeak = 1.1f;
    float baseScale = 0.0f;

private:
    void WriteText();
};

std::string MakeScoreLabelPrefix(const std::string& label);

Script* CreateScoreScript();
