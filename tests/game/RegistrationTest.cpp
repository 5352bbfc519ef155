// The component factory, start-up registration and the permanent objects' parts.
#include <string>
#include <vector>

#include "objects/ComponentFactory.h"
#include "objects/LevelFile.h"
#include "objects/PermanentObjects.h"
#include "objects/Transform.h"
#include "tests/objects/ObjectTestHelpers.h"
#include "tests/support/TempDirHelper.h"

namespace {

// The builders take only an object, so they report through this shared list: one entry per call,
// in call order, as part:object. A test clears it before the calls it wants to judge.
std::vector<std::string> BuildLog;

void BuildA(GameObject& object)
{
    BuildLog.push_back("MouseBody:" + object.name);
}
void BuildB(GameObject& object)
{
    BuildLog.push_back("MousePicker:" + object.name);
}
void BuildC(GameObject& object)
{
    BuildLog.push_back("CameraView:" + object.name);
}
void BuildD(GameObject& object)
{
    BuildLog.push_back("CameraScripts:" + object.name);
}

}  // namespace

TEST_F(ObjectsTest, FactoryCreatesObjectsTypesAndNothingForUnknownNames)
{
    ComponentFactory factory;
    // Create hands over a raw pointer that belongs to no object yet (its owner is null), so the
    // test deletes it itself.
    Component* transform = factory.Create("Transform");
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetType(), ComponentType::Transform);
    EXPECT_EQ(transform->owner, nullptr);
    EXPECT_EQ(static_cast<Transform*>(transform)->graphicsScale, Vec3(1, 1, 1));
    delete transform;

    Component* box = factory.Create("ScriptBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(static_cast<ScriptBox*>(box)->ScriptCount(), 0u);
    delete box;

    // The lower-case "transform" shows that names are matched case-sensitively, since "Transform"
    // was created above.
    for (const char* name : {"Camera", "MouseComponent", "PrimitiveAssemblage", "SpriteText", "transform", ""}) {
        EXPECT_EQ(factory.Find(name), nullptr) << name;
        EXPECT_EQ(factory.Create(name), nullptr) << name;
    }
}

TEST_F(ObjectsTest, RegisteringAgainKeepsEveryEntry)
{
    // Whole lists are compared, so a name that is doubled, lost or moved by the second
    // registration fails the test, not just a changed count.
    const std::vector<std::string> scripts = RegisteredScriptNames();
    const std::vector<std::string> components = ComponentFactory().Names();
    InitObjectSystem();
    RegisterAllTypes();
    EXPECT_EQ(RegisteredScriptNames(), scripts);
    EXPECT_EQ(ComponentFactory().Names(), components);
    EXPECT_NE(FindScriptCreator("DeathTimer"), nullptr);
}

TEST_F(ObjectsTest, PermanentPartsRunInTheirFixedOrderWhateverTheRegistrationOrder)
{
    // Registered as D, B, C, A while A, B, C, D is expected, so a run that merely followed
    // registration order would fail.
    SetPermanentPartBuilder(PermanentPart::CameraScripts, BuildD);
    SetPermanentPartBuilder(PermanentPart::MousePicker, BuildB);
    SetPermanentPartBuilder(PermanentPart::CameraView, BuildC);
    SetPermanentPartBuilder(PermanentPart::MouseBody, BuildA);
    GameObject mouse;
    mouse.name = "mouse";
    GameObject camera;
    camera.name = "camera";
    BuildLog.clear();
    ApplyPermanentParts(mouse, camera);
    // The part after the colon shows which object each builder got: the first two the mouse, the
    // last two the camera.
    EXPECT_EQ(BuildLog, (std::vector<std::string>{"MouseBody:mouse", "MousePicker:mouse", "CameraView:camera",
                                                  "CameraScripts:camera"}));

    // Built once: later calls do not add the parts again.
    BuildLog.clear();
    // The four builders are still registered here, so running any of them again would leave an
    // entry in the log.
    BuildPermanentObjects();
    EXPECT_TRUE(BuildLog.empty());
    // Registrations are not tied to the fixture, so they are taken back here; otherwise these
    // builders could still be called after this test.
    for (PermanentPart part : {PermanentPart::MouseBody, PermanentPart::MousePicker, PermanentPart::CameraView,
                               PermanentPart::CameraScripts}) {
        SetPermanentPartBuilder(part, nullptr);
    }
}

TEST_F(ObjectsTest, LevelWithWindowsLineEndsLoadsTheSame)
{
    TestTempDir dir;
    const std::string file = dir.File("crlf");
    // Object 5 holds a ScriptBox, which holds a DeathTimer. A carriage return left on a line would
    // show below, for example as the name "crlf\r" instead of "crlf".
    WriteTestFile(file, "{\r\n\t5: {\r\n\t\tName: crlf\r\n\t\tCore: true\r\n"
                        "\t\tComponent: \"ScriptBox\" {\r\n\t\t\tComponent: \"DeathTimer\" {\r\n\t\t\t\tTime: 2\r\n"
                        "\t\t\t}\r\n\t\t}\r\n\t}\r\n}\r\n");
    const std::vector<GameObject*> loaded = LoadLevel(file.c_str());
    // This has to stop the test on failure, because the next lines index the first element.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->name, "crlf");
    EXPECT_TRUE(loaded[0]->Core);
    EXPECT_NE(loaded[0]->GetScript("DeathTimer"), nullptr);
}
