// The interpolation animators: what each writes, update by update.
#include <cmath>

#include "graphics/Sprite.h"
#include "tests/gameplay/MatchTestHelpers.h"

namespace {

// Runs the position, size and opacity animators through Frame and compares what they write to
// Transform and Sprite with worked values. A test fills in an animator's fields, hands it to the
// object's ScriptBox through AddAnimator, which makes the box on first use, and then counts
// updates. The order matters: attaching adds the delay to endTime, turning a duration into an end
// moment. The expected values fit 0.017 of animation time per update, whatever step Frame is
// given; for instance 0.03 × 0.017 = 0.00051 after one update. A finished animator leaves its last
// value standing.
template <class Animator>
Animator* AddAnimator(GameObject* object, Animator* animator)
{
    auto* box = object->GetComponent<ScriptBox>();
    if (box == nullptr) {
        box = object->AddComponent(new ScriptBox());
    }
    box->AddScript(animator);
    return animator;
}

// endTime takes the bare duration here. With duration 2.5 and delay 1.0 the end falls at 3.5 once
// the animator is attached, so both fields must be set before AddAnimator.
LerpSizeAnimator* MakeSize(float from, float to, float duration, float delay)
{
    auto* animator = new LerpSizeAnimator();
    animator->from = from;
    animator->to = to;
    animator->endTime = duration;
    animator->delay = delay;
    return animator;
}

}  // namespace

TEST_F(MatchTest, VecAnimatorWaitsItsDelayThenMoves)
{
    GameObject* object = MakeObject("banner");
    Transform* transform = object->GetComponent<Transform>();
    transform->position = Vec3(4.0f, 4.0f, 4.0f);
    auto* slide = new LerpVecAnimator();
    slide->to = Vec3(0.0f, -7.0f, 0.0f);
    slide->endTime = 2.0f;
    slide->delay = 1.5f;
    AddAnimator(object, slide);
    EXPECT_FLOAT_EQ(slide->endTime, 3.5f);

    // 89 × 0.017 = 1.513 is already past the delay of 1.5, yet nothing has moved: the wait fits a
    // check on the time before the update adds its step, 1.496 here. Update 90 is the first to
    // write, at (1.53 - 1.5) / 2.0 = 0.015.
    for (int update = 1; update <= 89; ++update) {
        Frame(0.0f);  // the game step does not matter
    }
    EXPECT_EQ(transform->position, Vec3(4.0f, 4.0f, 4.0f));
    Frame(NominalTimeStep);  // update 90: t = 0.015
    EXPECT_NEAR(transform->position.y, -0.105f, 0.002f);
    EXPECT_EQ(transform->position.x, 0.0f);
    for (int update = 91; update <= 206; ++update) {
        Frame(NominalTimeStep);
    }
    // Update 206 reaches 3.502, just past the end at 3.5, so the last write lands slightly beyond
    // the target, near -7.007. The tolerance allows for that.
    EXPECT_NEAR(transform->position.y, -7.0f, 0.07f);
    const Vec3 settled = transform->position;
    Frame(NominalTimeStep);
    EXPECT_EQ(transform->position, settled);  // finished: no more writes
}

TEST_F(MatchTest, SizeAnimatorsWriteTheScaleWithZeroDepth)
{
    struct Case {
        float from, to, duration, delay;
        int updates;
        // x is the expected scale, and 0.5 doubles as the mark of an untouched object, because
        // every case starts from 0.5. The depth check below relies on that.
        float x;
    };
    const Case cases[] = {
        {0.0f, 0.03f, 1.0f, 0.0f, 1, 0.00051f},
        {0.0f, 0.03f, 1.0f, 0.0f, 59, 0.03009f},  // the last write overshoots a little
        {0.0f, 0.03f, 1.0f, 0.0f, 80, 0.03009f},  // then it stays
        {0.03f, 0.01f, 2.5f, 1.0f, 59, 0.5f},     // still waiting: untouched
        {0.0f, 1.0f, 0.0f, 0.0f, 10, 0.5f},       // duration 0: never writes
    };
    for (const Case& c : cases) {
        GameObject* object = MakeObject("sized");
        Transform* transform = object->GetComponent<Transform>();
        transform->graphicsScale = Vec3(0.5f, 0.5f, 0.5f);
        AddAnimator(object, MakeSize(c.from, c.to, c.duration, c.delay));
        for (int n = 0; n < c.updates; ++n) {
            Frame(NominalTimeStep);
        }
        EXPECT_NEAR(transform->graphicsScale.x, c.x, 2e-5f) << c.from << "->" << c.to << " x" << c.updates;
        EXPECT_EQ(transform->graphicsScale.y, transform->graphicsScale.x);
        if (c.x != 0.5f) {
            EXPECT_EQ(transform->graphicsScale.z, 0.0f);
        }
        KillAllObjects();
    }
}

TEST_F(MatchTest, BannerSizeAnimatorsHandOverAtTheSecond)
{
    GameObject* object = MakeObject("banner");
    AddAnimator(object, MakeSize(0.0f, 0.03f, 1.0f, 0.0f));
    AddAnimator(object, MakeSize(0.03f, 0.01f, 2.5f, 1.0f));
    const float* scale = &object->GetComponent<Transform>()->graphicsScale.x;
    for (int n = 0; n < 59; ++n) {
        Frame(NominalTimeStep);
    }
    EXPECT_NEAR(*scale, 0.03009f, 2e-5f);
    Frame(NominalTimeStep);  // update 60: the second one writes
    // (1.02 - 1.0) / 2.5 = 0.008 of the way from 0.03 to 0.01 gives 0.02984. The first animator
    // made its last write at update 59, so the two do not fight over the scale.
    EXPECT_NEAR(*scale, 0.02984f, 2e-5f);
    for (int n = 60; n < 206; ++n) {
        Frame(NominalTimeStep);
    }
    EXPECT_NEAR(*scale, 0.00998f, 2e-4f);
}

TEST_F(MatchTest, OpacityAnimatorClampsTheColourAndRaisesAlpha)
{
    GameObject* object = MakeObject("faded");
    auto* sprite = object->AddComponent(new Sprite());
    sprite->r = 1.5f;
    sprite->g = -0.5f;
    sprite->a = 0.0f;
    auto* fade = new LerpOpacityAnimator();
    fade->to = 255.0f;
    fade->endTime = 1.0f;
    AddAnimator(object, fade);

    Frame(NominalTimeStep);
    // One step brings the fade to 0.017 × 255 = 4.335, and the sprite holds it as a fraction of
    // 255.
    EXPECT_NEAR(sprite->a, 0.017f, 1e-4f);
    EXPECT_EQ(sprite->r, 1.0f);
    EXPECT_EQ(sprite->g, 0.0f);
    EXPECT_EQ(sprite->b, 1.0f);
    for (int n = 1; n < 59; ++n) {
        Frame(NominalTimeStep);
    }
    EXPECT_NEAR(sprite->a, 1.0f, 1e-6f);  // clamped at 255
}

TEST_F(MatchTest, AnimatorsWithoutTheirTargetOrFromAFileChangeNothing)
{
    // No Sprite on the owner: nothing to fade, no crash.
    GameObject* bare = MakeObject("bare");
    auto* fade = new LerpOpacityAnimator();
    fade->to = 255.0f;
    fade->endTime = 1.0f;
    AddAnimator(bare, fade);

    // Made by name, as a level file would: every field 0, so never a write.
    GameObject* loaded = MakeObject("loaded");
    loaded->GetComponent<Transform>()->position = Vec3(1.0f, 2.0f, 3.0f);
    loaded->GetComponent<Transform>()->graphicsScale = Vec3(4.0f, 4.0f, 4.0f);
    auto* box = loaded->AddComponent(new ScriptBox());
    for (const char* key : {LerpVecAnimator::Key, LerpSizeAnimator::Key, LerpOpacityAnimator::Key}) {
        ASSERT_NE(box->AddScriptByName(key), nullptr) << key;
    }
    // 100 updates carry the fade past its end, so its whole run takes place without a Sprite.
    for (int n = 0; n < 100; ++n) {
        Frame(NominalTimeStep);
    }
    EXPECT_EQ(bare->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(loaded->GetComponent<Transform>()->position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(loaded->GetComponent<Transform>()->graphicsScale, Vec3(4.0f, 4.0f, 4.0f));
}
