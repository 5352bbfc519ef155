// ObjectRef: an object remembered by id, gone once the manager lets it go.
#include "objects/ObjectRef.h"
#include "ObjectTestHelpers.h"

namespace {

TEST_F(ObjectsTest, ObjectRefFindsItsObjectUntilTheSweepAndOnlyTheLivingOneLive)
{
    GameObject* object = MakeObject("remembered");
    const ObjectRef ref(object);
    EXPECT_TRUE(ref.IsSet());
    EXPECT_EQ(ref.Id(), object->id);
    EXPECT_EQ(ref.Get(), object);
    EXPECT_EQ(ref.GetLive(), object);

    // Clearing alive only marks the object: Get still returns it until DestroyDeadObjects removes
    // it, while GetLive answers null at once.
    object->alive = false;
    EXPECT_EQ(ref.Get(), object);
    EXPECT_EQ(ref.GetLive(), nullptr);
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(ref.Get(), nullptr);
    // IsSet tells only that an id is stored, so it stays true after the object has gone; whether
    // the object exists must be asked of Get or GetLive.
    EXPECT_TRUE(ref.IsSet());
}

TEST_F(ObjectsTest, ObjectRefOfNothingOrOfAnUnlistedObjectFindsNothing)
{
    GameObject* listed = MakeObject("listed");
    ObjectRef ref(listed);
    ref.Set(nullptr);
    EXPECT_FALSE(ref.IsSet());
    EXPECT_EQ(ref.Get(), nullptr);

    GameObject unlisted;  // no id until the manager takes it
    ref.Set(&unlisted);
    EXPECT_FALSE(ref.IsSet());
    EXPECT_EQ(ref.Get(), nullptr);

    // Set again first, so that Clear has an id to drop.
    ref.Set(listed);
    ref.Clear();
    EXPECT_FALSE(ref.IsSet());
    EXPECT_EQ(ref.GetLive(), nullptr);
}

TEST_F(ObjectsTest, ObjectRefIdWrittenAsANumberFindsThatObject)
{
    GameObject* object = MakeObject("typed in");
    ObjectRef ref;
    *ref.EditableId() = object->id;
    EXPECT_TRUE(ref.IsSet());
    EXPECT_EQ(ref.Get(), object);
    *ref.EditableId() = GetObjectManager().GetLastId() + 1;
    // The id one past the last given out has no object yet, so the lookup yields null.
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
