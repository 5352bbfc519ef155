// Segments of an episode and the manager that plays them.
#include "gameplay/match/SegmentManager.h"

#include <SDL.h>

#include <cmath>

#include "core/Matrix33.h"
#include "core/Serializer.h"
#include "gameplay/scoring/DeathTimer.h"
#include "objects/EditorVars.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/RigidBody.h"

namespace {

constexpr float Pi = 3.1415927f;

// Whether the reader's next line is a value line, without consuming it.
bool NextIsValueLine(const Reader& reader)
{
    // Reading moves the reader on, so the line is taken from a copy and the caller's reader stays
    // where it was.
    Reader peek = reader;
    std::string first;
    std::string second;
    return peek.ReadLine(first, second) == ValueLine;
}

// Editor names of the segments' level fields, unique in the process.
int NextLevelNameLabel()
{
    // The counter is never reset, so labels differ between showings too: with two segments the
    // first showing uses levelName2 and levelName3, the next levelName4 and levelName5.
    static int counter = 2;
    return counter++;
}

}  // namespace

void SetDeathTimers(const std::vector<GameObject*>& objects, float time)
{
    // Null pointers, objects without a ScriptBox and boxes without a DeathTimer are passed over,
    // so a level's whole object list can be handed in.
    for (GameObject* object : objects) {
        auto* box = object != nullptr ? object->GetComponent<ScriptBox>() : nullptr;
        if (box == nullptr) {
            continue;
        }
        if (auto* timer = box->GetScript<DeathTimer>()) {
            timer->endTime = time;
        }
    }
}

// Brings in the level's objects, then adjusts each one in place. Both callers here ignore the
// result, so a level that gives no objects still takes up its duration in the episode.
bool Segment::Load() const
{
    const std::vector<GameObject*> objects = LoadLevel(levelName_.c_str());
    if (objects.empty()) {
        return false;
    }
    SetDeathTimers(objects, duration_);

    Matrix33 turn;
    Matrix33::RotationZ(turn, rotationAngle_);
    // With angle 0 the shift is up; with 90 it is to the left.
    const float direction = (rotationAngle_ + 90.0f) * Pi / 180.0f;
    // The extra 90 degrees make the shift follow the turn. With distance 5, angle 0 gives about
    // (0, 5) and angle 90 gives about (-5, 0).
    const Vec3 offset(std::cos(direction) * distance_, std::sin(direction) * distance_, 0.0f);
    for (GameObject* object : objects) {
        // The segment's file holds them; the manager loads them again when it plays.
        object->notSaved = true;
        if (Transform* transform = object->GetComponent<Transform>()) {
            // Turn about the origin first, then shift. The offset already points along the turned
            // direction, so adding it before the turn would rotate it a second time.
            transform->position = turn.MultiplyVector(transform->position) + offset;
        }
        if (auto* body = object->GetComponent<VornPhysics::RigidBody>()) {
            // A velocity is a direction with a speed, so it takes the turn but not the offset.
            body->velocity = turn.MultiplyVector(body->velocity);
        }
    }
    return true;
}

// Gives 0 for an empty list. ObjectiveManager::Initialize stores the result in episodeLength,
// which does not follow later edits of the durations by itself.
float SegmentManager::EpisodeLength() const
{
    float sum = 0.0f;
    for (const Segment& segment : segments) {
        sum += segment.duration_;
    }
    return sum;
}

void SegmentManager::Update(float dt)
{
    // Once the last segment is over, currentSegment stays equal to segments.size(), so this test
    // ends every later call, and the joystick watch below stops with it.
    if (segments.empty() || !active || currentSegment >= segments.size()) {
        return;
    }
    timer += dt;
    // At most one segment change per call. With duration 10, a timer of 9.75 and dt 0.5, the timer
    // reaches 10.25 and the next segment starts with 0.25 already used.
    if (timer >= segments[currentSegment].duration_) {
        timer -= segments[currentSegment].duration_;
        ++currentSegment;
        if (currentSegment >= segments.size()) {
            return;  // the episode is over
        }
        segments[currentSegment].Load();
    }

    const int connected = SDL_NumJoysticks();
    // The first call to get this far records the count as the reference. Joysticks added later do
    // not raise it, and a drop from 2 to 1 sets controllerLost, which stays set until
    // JoystickCountRestored clears it.
    if (joystickCount == -1) {
        joystickCount = connected;
    }
    if (connected < joystickCount) {
        controllerLost = true;
    }
}

void SegmentManager::ShowInEditor()
{
    EditorVars::PushGroup("SegmentManager");
    EditorVars::AddFloatVar("episode length", &episodeLength, false);
    EditorVars::AddBoolVar("active", &active);
    EditorVars::AddUIntVar("current segment", &currentSegment);
    EditorVars::AddButton("Test Episode", PressTestEpisode, this);
    // One record per button, kept until the bar is shown again.
    insertButtons.assign(segments.size(), InsertButton{});
    for (size_t n = 1; n <= segments.size(); ++n) {
        Segment& segment = segments[n - 1];
        const std::string group = "Segment" + std::to_string(n);
        EditorVars::PushGroup(group.c_str());
        insertButtons[n - 1] = InsertButton{this, static_cast<uint32_t>(n - 1)};
        const std::string insertLabel = "Insert Segment Before " + std::to_string(n);
        EditorVars::AddButton(insertLabel.c_str(), PressInsertSegmentBefore, &insertButtons[n - 1]);
        const std::string levelLabel = "levelName" + std::to_string(NextLevelNameLabel());
        // The bar is handed pointers into the segments vector. Adding or inserting a segment can
        // move its elements, which is why both handlers refresh the bar afterwards.
        EditorVars::AddStringVar(levelLabel.c_str(), &segment.levelName_, true);
        EditorVars::AddFloatVar("duration", &segment.duration_, true);
        EditorVars::AddFloatVar("rotation", &segment.rotationAngle_, true);
        EditorVars::AddFloatVar("distance", &segment.distance_, true);
        EditorVars::PopGroup();
    }
    EditorVars::AddButton("Add Segment", PressAddSegment, this);
    EditorVars::PopGroup();
}

void SegmentManager::OnAddSegment()
{
    segments.emplace_back();
    EditorVars::Refresh();
}

void SegmentManager::OnInsertSegmentBefore(uint32_t index)
{
    // An index past the end appends instead: index 7 with three segments becomes 3, since an
    // iterator beyond end() would be undefined.
    if (index > segments.size()) {
        index = static_cast<uint32_t>(segments.size());
    }
    segments.insert(segments.begin() + index, Segment());
    EditorVars::Refresh();
}

void SegmentManager::PressAddSegment(void* manager)
{
    // The pointer is the manager that ShowInEditor passed as this when it added the button.
    static_cast<SegmentManager*>(manager)->OnAddSegment();
}

void SegmentManager::PressInsertSegmentBefore(void* button)
{
    // A copy: the refresh that follows shows the bar again and remakes the records.
    const InsertButton pressed = *static_cast<InsertButton*>(button);
    pressed.manager->OnInsertSegmentBefore(pressed.index);
}

void SegmentManager::PressTestEpisode(void* manager)
{
    static_cast<SegmentManager*>(manager)->OnTestEpisode();
}

void SegmentManager::Serialize(Writer& writer)
{
    // Deserialize reads these lines by position and does not look at their names, so the count,
    // the order of the four values and the closing line must change in both methods together.
    writer.WriteUnsigned("number of segments", static_cast<uint32_t>(segments.size()));
    for (const Segment& segment : segments) {
        writer.WriteString("levelName_", segment.levelName_);
        writer.WriteFloat("duration_", segment.duration_);
        writer.WriteFloat("rotationAngle_", segment.rotationAngle_);
        writer.WriteFloat("distance_", segment.distance_);
    }
    writer.WriteText("SentinelSegment", "NoMoreSegments");
}

void SegmentManager::Deserialize(Reader& reader)
{
    timer = 0.0f;
    active = true;
    const int32_t count = reader.ReadInt();
    // The count is read signed so that a negative one becomes 0 instead of a huge unsigned number.
    // Playback goes by segments.size(), not by this field.
    numberOfSegments = count > 0 ? static_cast<uint32_t>(count) : 0;
    // A count larger than the lines that follow stops at the block's end.
    for (uint32_t n = 0; n < numberOfSegments && NextIsValueLine(reader); ++n) {
        Segment segment;
        segment.levelName_ = reader.ReadString();
        // A segment cut short keeps its defaults and leaves the closing line.
        for (float* value : {&segment.duration_, &segment.rotationAngle_, &segment.distance_}) {
            if (NextIsValueLine(reader)) {
                *value = reader.ReadFloat(*value);
            }
        }
        segments.push_back(segment);
    }
    if (NextIsValueLine(reader)) {
        reader.ReadString();  // the sentinel
    }
    if (!segments.empty()) {
        // Update loads a segment only when it moves on to the next one, so the first has to be
        // loaded here.
        segments.front().Load();
    }
}

Script* CreateSegmentManager()
{
    return new SegmentManager();
}

bool JoystickCountRestored()
{
    GameObject* episode = GetObjectManager().FindObjectByName("segmentmanager");
    auto* manager = episode != nullptr ? episode->GetScript<SegmentManager>() : nullptr;
    // Before Update has recorded a count, joystickCount is -1, which no number of connected
    // joysticks equals. The counts must match exactly for the flag to be cleared.
    if (manager == nullptr || SDL_NumJoysticks() != manager->joystickCount) {
        return false;
    }
    manager->controllerLost = false;
    return true;
}
