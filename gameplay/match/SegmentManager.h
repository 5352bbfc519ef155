// Episodes: the stage changes during a match as a list of segments, each a
// level file brought in for a set time, turned about z and shifted. The
// SegmentManager plays them one after another; it is the first script of the
// "segmentmanager" object that "level1" brings.
//
// API:
//   struct Segment { levelName_, duration_, rotationAngle_ (degrees), distance_; bool Load() }
//       Load: the level's objects, DeathTimers ending after duration_, positions
//       turned and shifted, velocities turned; true if the level gave objects
//   void SetDeathTimers(const std::vector<GameObject*>&, float time)
//       the end time of each object's first "DeathTimer"
//   class SegmentManager : Script (key "SegmentManager")
//     Update(dt)            the timer; the next segment when the current one's time is
//                           up (the overshoot carries); the joystick watch
//     Deserialize           reads the segments and loads the first one at once
//     float EpisodeLength() const           sum of the durations
//     segments, numberOfSegments, currentSegment, timer, episodeLength, active,
//     joystickCount (-1 until recorded), controllerLost
//     OnAddSegment(), OnInsertSegmentBefore(index), OnTestEpisode()   editor buttons
//   bool JoystickCountRestored()    the frame's paused check (below)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/Script.h"

class GameObject;

struct Segment {
    std::string levelName_ = "InvalidName";
    float duration_ = 10.0f;
    float rotationAngle_ = 0.0f;
    float distance_ = 0.0f;

    bool Load() const;
};

void SetDeathTimers(const std::vector<GameObject*>& objects, float time);

class SegmentManager : public Script {
public:
    static constexpr const char* Key = "SegmentManager";

    void Update(float dt) override;
    // Written by hand: a count followed by the segments' lines and an end
    // line; the bar has a group and buttons per segment.
    void ShowInEditor() override;
    void Serialize(Writer& writer) override;
    void Deserialize(Reader& reader) override;
    const char* GetName() const override { return Key; }

    float EpisodeLength() const;

    void OnAddSegment();
    void OnInsertSegmentBefore(uint32_t index);
    void OnTestEpisode() {}

    std::vector<Segment> segments;
    uint32_t numberOfSegments = 0;
    uint32_t currentSegment = 0;
    float timer = 0.0f;
    float episodeLength = 0.0f;
    bool active = true;
    int32_t joystickCount = -1;
    bool controllerLost = false;

private:
    // What an "Insert Segment Before" button carries.
    struct InsertButton {
        SegmentManager* manager = nullptr;
        uint32_t index = 0;
    };
    static void PressAddSegment(void* manager);
    static void PressInsertSegmentBefore(void* button);
    static void PressTestEpisode(void* manager);

    std::vector<InsertButton> insertButtons;
};

Script* CreateSegmentManager();

// Paused-frame check of the frame: when "segmentmanager"'s SegmentManager has
// recorded a joystick count and that many are connected again, clears its
// controller-lost flag and returns true.
bool JoystickCountRestored();
