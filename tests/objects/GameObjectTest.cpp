// GameObject: component slots, their fixed order and replacement.
#include <algorithm>
#include <vector>

#include "ObjectTestHelpers.h"
#include "objects/Transform.h"

namespace {

// A component that notes its kind in a shared log when it updates or dies.
class LoggingComponent : public Component {
public:
    // Both pointers are borrowed. The log must last through each Update, and a counter, when
    // given, must outlive the component because the destructor still writes to it.
    LoggingComponent(ComponentType type, std::vector<ComponentType>* log, int* destroyed = nullptr)
        : Component(type),
          log_(log),
          destroyed_(destroyed)
    {}
    ~LoggingComponent() override
    {
        // Tests that only look at the update order pass no counter.
        if (destroyed_ != nullptr) {
            ++*destroyed_;
        }
    }
    void Update(float) override { log_->push_back(GetType()); }

private:
    std::vector<ComponentType>* log_;
    int* destroyed_;
};

}  // namespace

TEST_F(ObjectsTest, NewObjectHoldsOnlyATransformAtTheOrigin)
{
    GameObject object;
    const Transform* transform = object.GetComponent<Transform>();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->owner, &object);
    EXPECT_EQ(transform->position, Vec3(0, 0, 0));
    EXPECT_EQ(transform->graphicsScale, Vec3(1, 1, 1));
    EXPECT_TRUE(object.alive);
    EXPECT_FALSE(object.Core);
    EXPECT_TRUE(object.name.empty());
    // The Transform fills slot 0, so the check for empty slots starts at 1.
    for (size_t slot = 1; slot < ComponentTypeCount; ++slot) {
        EXPECT_EQ(object.GetComponent(static_cast<ComponentType>(slot)), nullptr) << slot;
    }
}

TEST_F(ObjectsTest, ComponentsUpdateInComponentOrderWhateverTheAddingOrder)
{
    const std::vector<ComponentType> addingOrders[] = {
        {ComponentType::BoxCollider, ComponentType::ScriptBox, ComponentType::SpriteText},
        {ComponentType::SpriteText, ComponentType::Sprite, ComponentType::RigidBody, ComponentType::Camera},
        {ComponentType::MouseComponent, ComponentType::GivePoints, ComponentType::SphereCollider,
         ComponentType::PrimitiveAssemblage},
    };
    for (const auto& order : addingOrders) {
        GameObject object;
        // Declared after the object and so destroyed before it. That works because the component's
        // destructor touches only the counter, which is null here, and never the log.
        std::vector<ComponentType> log;
        for (ComponentType type : order) {
            object.AddComponent(new LoggingComponent(type, &log));
        }
        object.Update(0.0085f);
        // The expected order is the numeric order of the ComponentType values, so reordering that
        // enum changes the update order too. A ScriptBox added after a BoxCollider, as in the
        // first list, still updates before it.
        std::vector<ComponentType> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(log, sorted);
    }
}

TEST_F(ObjectsTest, AddingASecondComponentOfAKindDeletesTheFirst)
{
    // The counter outlives the object, whose destructor counts the second one.
    std::vector<ComponentType> log;
    int destroyed = 0;
    GameObject object;
    auto* first = new LoggingComponent(ComponentType::Sprite, &log, &destroyed);
    auto* second = new LoggingComponent(ComponentType::Sprite, &log, &destroyed);
    object.AddComponent(first);
    object.AddComponent(second);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(object.GetComponent(ComponentType::Sprite), second);
    EXPECT_EQ(second->owner, &object);
    object.AddComponent(second);  // the same one again changes nothing
    // Had the second call deleted the slot's holder before storing the new pointer, the count
    // would be 2 and the slot would point at a deleted component.
    EXPECT_EQ(destroyed, 1);
    object.Update(0.0f);
    // Both components share one log, so a single entry means that one update reached one Sprite.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ObjectsTest, UnknownTypeNameAddsNothing)
{
    GameObject object;
    // Being a ComponentType is not enough to be made by name: "Camera" gives null just like an
    // invented name, and its slot stays empty.
    EXPECT_EQ(object.AddComponent("Camera"), nullptr);
    EXPECT_EQ(object.AddComponent("NoSuchThing"), nullptr);
    EXPECT_EQ(object.GetComponent(ComponentType::Camera), nullptr);
    Component* box = object.AddComponent("ScriptBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(object.GetComponent<ScriptBox>(), box);
    EXPECT_EQ(box->owner, &object);
}

namespace {

// Uses plain TEST, without the ObjectsTest set-up: adding and removing work on an object that no
// manager lists.
TEST(GameObjectRemove, RemoveDeletesTheComponentButNeverTheTransform)
{
    GameObject object;
    object.AddComponent(new ScriptBox());
    object.RemoveComponent(ComponentType::ScriptBox);
    EXPECT_EQ(object.GetComponent<ScriptBox>(), nullptr);
    object.RemoveComponent(ComponentType::ScriptBox);  // nothing there: nothing happens
    // The request is ignored, which lets other code use GetComponent<Transform>() without a null
    // check.
    object.RemoveComponent(ComponentType::Transform);
    EXPECT_NE(object.GetComponent<Transform>(), nullptr);
}

}  // namespace
