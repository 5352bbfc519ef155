// The editor's bars: start-up, definitions, groups, what each ShowInEditor
// puts on the object bar, selection, and the bar following its objects.
#include "EditorTestHelpers.h"

#include "gameplay/match/ObjectiveManager.h"
#include "gameplay/match/ObjectiveRegistry.h"
#include "gameplay/scoring/DeathTimer.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteText.h"
#include "objects/ScriptBox.h"
#include "objects/Transform.h"
#include "physics/AttachPhysics.h"
#include "physics/Collider.h"
#include "physics/GravityGenerator.h"
#include "physics/RigidBody.h"
#include "physics/Spring.h"
#include "physics/WobblyPuller.h"

#include <cmath>

namespace {

using TwTest::Entry;

// The body never calls Init, so it checks the bars as the fixture leaves them. Vectors compare
// element by element, so moving a label fails the test just as dropping one does.
TEST_F(EditorTest, InitFillsTheOptionsBarInOrder)
{
    const std::vector<std::string> expected = {"FileName",
                                               "ArchetypeName",
                                               "TextureName",
                                               "Level Duration",
                                               "Script Name",
                                               "Make default box",
                                               "Make default sphere",
                                               "Make default object",
                                               "Make segment manager",
                                               "Make Assemblage",
                                               "Make Core Level Stuff",
                                               "Save Level",
                                               "Load Level",
                                               "Save Archetype",
                                               "Load Archetype",
                                               "Load Texture",
                                               "Add Component",
                                               "Add Script",
                                               "Kill Selected Object",
                                               "Component Type To Add"};
    EXPECT_EQ(Labels("options"), expected);
    // Both bars exist before anything is selected, and the order of the names counts here too.
    EXPECT_EQ(TwTest::BarNames(), (std::vector<std::string>{"options", "VornEditor"}));

    EXPECT_EQ(Var("options", "FileName"), "Enter File Name Here");
    EXPECT_EQ(Var("options", "ArchetypeName"), "Enter Archetype Name Here");
    EXPECT_EQ(Var("options", "TextureName"), "Enter Texture Name Here");
    EXPECT_EQ(Var("options", "Script Name"), "Enter Script Name here");
    // Var hands back text, so numbers and the enum are compared as strings: "5" for the duration
    // and "0" for the component type, which is Sprite in the enum checked below.
    EXPECT_EQ(Var("options", "Level Duration"), "5");
    EXPECT_EQ(Var("options", "Component Type To Add"), "0");

    Entry entry;
    ASSERT_TRUE(TwTest::Find("options", "FileName", entry));
    // The 500 is the size of the char buffer with its terminator, so at most 499 characters of a
    // name fit. NameFieldsStayTerminated relies on the same size.
    EXPECT_EQ(entry.type, TW_TYPE_CSSTRING(500));
    ASSERT_TRUE(TwTest::Find("options", "Level Duration", entry));
    // Definitions are compared letter for letter, including the leading blank.
    EXPECT_EQ(entry.def, " label='Level Duration' step=0.01");
    ASSERT_TRUE(TwTest::Find("options", "Save Level", entry));
    // This compares addresses, not text: the button carries the editor's own FileName buffer, so
    // whatever has been typed by the time of the press is what its callback can read.
    EXPECT_EQ(entry.clientData, GetEditor().FileName);
    ASSERT_TRUE(TwTest::Find("options", "Component Type To Add", entry));
    EXPECT_EQ(TwTest::EnumName(entry.type), "ComponentType");
    const std::vector<TwEnumVal> values = TwTest::EnumValues(entry.type);
    // A hard stop, because the loop below indexes six values and would run past the end of a
    // shorter list.
    ASSERT_EQ(values.size(), 6u);
    const char* names[] = {"Sprite", "RigidBody", "BoxCollider", "SphereCollider", "ScriptBox", "GivePoints"};
    // Values must count up from 0 in this order, since the bar's variable holds the bare number: 1
    // means RigidBody, 5 means GivePoints.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(values[i].Value, i);
        EXPECT_STREQ(values[i].Label, names[i]);
    }
    int width = 0;
    int height = 0;
    TwTest::WindowSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // The EditorVars functions that ShowInEditor code calls reach the bar through this sink, so
    // the editor has to be installed as the sink by start-up.
    EXPECT_EQ(GetEditorVarSink(), &GetEditor());
}

// Start-up has to be repeatable: the options bar keeps its number of entries instead of doubling
// it, and the object bar comes back empty.
TEST_F(EditorTest, SecondInitFillsTheBarsAfresh)
{
    const size_t entries = TwTest::Entries("options").size();
    // Something must be on the object bar first, or the emptiness check after the second Init
    // would pass without proving anything.
    GetEditor().SelectObject(MakeObject("shown"));
    GetEditor().Init();
    EXPECT_EQ(TwTest::Entries("options").size(), entries);
    EXPECT_TRUE(TwTest::Entries("VornEditor").empty());
}

// An overlong text is cut, not refused: of 800 characters the first 499 are kept and index 499,
// the last of the 500 bytes, holds the terminator.
TEST_F(EditorTest, NameFieldsStayTerminated)
{
    const std::string longName(800, 'q');
    ASSERT_TRUE(TwTest::SetVar("options", "FileName", longName));
    EXPECT_EQ(Var("options", "FileName"), std::string(499, 'q'));
    EXPECT_EQ(GetEditor().FileName[499], '\0');
}

// Pins the exact definition strings, blanks included. The trailing blank matters because callers
// append to the text: AddFloatVar adds "step=0.01" right behind it.
TEST_F(EditorTest, DefinitionTexts)
{
    Editor& editor = GetEditor();
    EXPECT_EQ(editor.EditorVarDef("x", true), " label='x' ");
    EXPECT_EQ(editor.EditorVarDef("mass", false), " readonly='true'  label='mass' ");
    editor.PushGroup("Player1");
    editor.PushGroup("RigidBody");
    // With two groups open, the definition names the innermost one. Player1 does not appear,
    // because nesting is declared separately when a group is popped.
    EXPECT_EQ(editor.EditorVarDef("mass", false), " readonly='true'  label='mass'  group=RigidBody ");

    float mass = 1.0f;
    editor.AddFloatVar("mass", &mass, false, nullptr);
    Entry entry;
    ASSERT_TRUE(TwTest::Find("VornEditor", "mass", entry));
    EXPECT_EQ(entry.def, " readonly='true'  label='mass'  group=RigidBody step=0.01");
    EXPECT_TRUE(entry.readOnly);
    EXPECT_EQ(entry.group, "RigidBody");
    EXPECT_EQ(entry.type, TW_TYPE_FLOAT);
    // Clears the stack directly instead of popping, which would also send a group definition to
    // the bar, and leaves no open group behind on the shared editor.
    editor.groups.clear();
}

// A pop tells the bar where the closed group belongs if another group is still open around it.
// Popping Transform inside Player1 sends one definition; popping Player1 itself sends none, so the
// count stays at 1.
TEST_F(EditorTest, PopGroupNestsOnlyInnerGroups)
{
    Editor& editor = GetEditor();
    editor.PushGroup("Player1");
    editor.PushGroup("Transform");
    editor.PopGroup();
    EXPECT_EQ(TwTest::Defines(), (std::vector<std::string>{"VornEditor/Transform group='Player1'"}));
    EXPECT_EQ(editor.groups, (std::vector<std::string>{"Player1"}));
    EXPECT_EQ(TwTest::GroupParent("VornEditor", "Transform"), "Player1");

    editor.PopGroup();
    EXPECT_TRUE(editor.groups.empty());
    EXPECT_EQ(TwTest::Defines().size(), 1u);
    // With nothing open a pop does nothing.
    editor.PopGroup();
    EXPECT_TRUE(editor.groups.empty());
    EXPECT_EQ(TwTest::Defines().size(), 1u);
}

// One expected row of the object bar. The step is not listed, because ExpectShown derives it from
// the type.
struct Shown {
    const char* label;
    TwType type;
    const char* group;
    bool readOnly;
};

// Compares entries and rows by position, so order is checked as well. It requires an entry's name
// and label to be equal, which rules out buttons that are labelled differently.
void ExpectShown(const std::vector<Entry>& entries, const std::vector<Shown>& expected)
{
    // Guards the indexing below. A failure here leaves this helper but not the calling test, which
    // carries on with its next statement.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Adds the row's label to failure messages, which would otherwise not tell which row went
        // wrong.
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(entries[i].name, expected[i].label);
        EXPECT_EQ(entries[i].label, expected[i].label);
        EXPECT_EQ(entries[i].type, expected[i].type);
        EXPECT_EQ(entries[i].group, expected[i].group);
        EXPECT_EQ(entries[i].readOnly, expected[i].readOnly);
        // Plain floats step by 0.01. Other types, vectors such as TW_TYPE_DIR3F included, must
        // carry no step at all.
        EXPECT_EQ(entries[i].step, entries[i].type == TW_TYPE_FLOAT ? "0.01" : "");
    }
}

// Covers the whole path for one object: its own fields first, then the Transform, the scripts and
// the Sprite, each under its group, with the groups nested by the pops.
TEST_F(EditorTest, ShowsTransformScriptsAndSprite)
{
    GameObject* object = MakeObject("crate");
    ScriptBox* box = object->AddComponent(new ScriptBox());
    box->AddScript(new DeathTimer(4.0f));
    object->AddComponent(new Sprite());
    GetEditor().SelectObject(object);

    const TwType F = TW_TYPE_FLOAT;
    // The ScriptBox adds no rows of its own; what shows between the Transform and the Sprite comes
    // from its DeathTimer.
    ExpectShown(TwTest::Entries("VornEditor"), {{"name", TW_TYPE_STDSTRING, "crate", false},
                                                {"Core Level Object?", TW_TYPE_BOOLCPP, "crate", false},
                                                {"position", TW_TYPE_DIR3F, "Transform", false},
                                                {"graphicsScale", TW_TYPE_DIR3F, "Transform", false},
                                                {"timer", F, "DeathTimer", false},
                                                {"end time", F, "DeathTimer", false},
                                                {"row", F, "Sprite", false},
                                                {"columns", F, "Sprite", false},
                                                {"start frame", F, "Sprite", false},
                                                {"end frame", F, "Sprite", false},
                                                {"r", F, "Sprite", false},
                                                {"g", F, "Sprite", false},
                                                {"b", F, "Sprite", false},
                                                {"a", F, "Sprite", false},
                                                {"visibility", TW_TYPE_BOOLCPP, "Sprite", false},
                                                {"Sprite Name", TW_TYPE_STDSTRING, "Sprite", false}});
    // Definitions arrive in the order the groups close, so DeathTimer comes before the ScriptBox
    // that encloses it. The object's group "crate" is outermost and gets none.
    EXPECT_EQ(TwTest::Defines(), (std::vector<std::string>{
                                     "VornEditor/Transform group='crate'",
                                     "VornEditor/DeathTimer group='ScriptBox'",
                                     "VornEditor/ScriptBox group='crate'",
                                     "VornEditor/Sprite group='crate'",
                                 }));
    // Showing an object must leave the group stack as it found it, or the next object would end up
    // nested inside this one.
    EXPECT_TRUE(GetEditor().groups.empty());

    // The entries are bound to the fields themselves.
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "end time", "7.5"));
    // The timer was built with 4, so reading 7.5 here proves that the bar wrote through to the
    // script's field.
    EXPECT_EQ(static_cast<DeathTimer*>(box->ScriptAt(0))->endTime, 7.5f);
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "position", "1 2 3"));
    EXPECT_EQ(object->GetComponent<Transform>()->position.y, 2.0f);
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "name", "barrel"));
    EXPECT_EQ(object->name, "barrel");
}

// Looks at the ObjectiveManager group alone, so the rows of the object, its Transform and other
// groups do not matter here.
TEST_F(EditorTest, ShowsTheObjectiveManagersFieldsAndItsIdleButton)
{
    GameObject* object = MakeObject("segmentmanager");
    auto* objectives = new ObjectiveManager();
    objectives->AddSection(CreateObjective("KingOfTheHill"));
    object->AddComponent(new ScriptBox())->AddScript(objectives);
    GetEditor().SelectObject(object);

    std::vector<Entry> entries;
    for (const Entry& entry : TwTest::Entries("VornEditor"))
        if (entry.group == "ObjectiveManager")
            entries.push_back(entry);
    // Must be a hard stop: the slice of three and the access to entries[3] below need four
    // entries.
    ASSERT_EQ(entries.size(), 4u);
    // The button is left out and checked by hand, because its name and label differ and
    // ExpectShown demands that they match.
    ExpectShown({entries.begin(), entries.begin() + 3},
                {{"Sections", TW_TYPE_INT32, "ObjectiveManager", false},
                 {"SectionTime", TW_TYPE_FLOAT, "ObjectiveManager", true},
                 {"ObjectiveName", TW_TYPE_STDSTRING, "ObjectiveManager", false}});
    const Entry& button = entries[3];
    EXPECT_EQ(button.kind, TwTest::EntryKind::Button);
    EXPECT_EQ(button.name, "Add Objective");
    EXPECT_EQ(button.label, "Add above objective");

    // Pressing it changes nothing.
    const size_t objects = GetObjectManager().ObjectCount();
    ASSERT_TRUE(TwTest::PressButton("VornEditor", "Add Objective"));
    EXPECT_EQ(objectives->sections.size(), 1u);
    // Sections, the number shown on the bar, is a field apart from the sections vector: it stays 0
    // while the vector holds one objective.
    EXPECT_EQ(objectives->Sections, 0);
    EXPECT_EQ(GetObjectManager().ObjectCount(), objects);
}

// Checks the order for a physical object: the body's fields, then its force generators in the
// order they were added, then the collider.
TEST_F(EditorTest, ShowsBodyGeneratorsAndColliders)
{
    GameObject* object = MakeObject("ball");
    const Vec3 zero(0.0f, 0.0f, 0.0f);
    AttachPhysics(object,
                  PhysicsDef{AttachSphere, 1.0f, Vec3(1.0f, 1.0f, 0.0f), zero, 0.0f, zero, zero, 1.0f, false, zero});
    auto* body = object->GetComponent<VornPhysics::RigidBody>();
    body->generators.push_back(new VornPhysics::GravityGenerator(Vec3(0.0f, -1.0f, 0.0f)));
    // The spring has no other end, so its rows, "base id " among them, must be shown without one.
    body->generators.push_back(new VornPhysics::Spring(nullptr, 8.0f, 0.1f));
    GetEditor().SelectObject(object);

    const TwType F = TW_TYPE_FLOAT;
    const TwType D = TW_TYPE_DIR3F;
    const TwType B = TW_TYPE_BOOLCPP;
    // Labels must match to the last blank, as in "base id ". Of these rows, forceTotal and the
    // broad phase size are the read-only ones.
    ExpectShown(TwTest::Entries("VornEditor"), {{"name", TW_TYPE_STDSTRING, "ball", false},
                                                {"Core Level Object?", B, "ball", false},
                                                {"position", D, "Transform", false},
                                                {"graphicsScale", D, "Transform", false},
                                                {"Rotation", F, "RigidBody", false},
                                                {"angular velocity", D, "RigidBody", false},
                                                {"rotation locked", B, "RigidBody", false},
                                                {"velocity", D, "RigidBody", false},
                                                {"acceleration", D, "RigidBody", false},
                                                {"forceTotal", D, "RigidBody", true},
                                                {"damping", F, "RigidBody", false},
                                                {"inverseMass", F, "RigidBody", false},
                                                // Unquoted group names end at their first blank.
                                                {"Gravity", D, "Gravity", false},
                                                {"springConstant_", F, "Spring", false},
                                                {"restLength_", F, "Spring", false},
                                                {"breakLength_", F, "Spring", false},
                                                {"breakIfOverLength_", B, "Spring", false},
                                                {"breakable_", B, "Spring", false},
                                                {"base id ", TW_TYPE_UINT32, "Spring", false},
                                                {"broad phase size", F, "SphereCollider", true},
                                                {"restitution", F, "SphereCollider", false},
                                                {"isGhost", B, "SphereCollider", false},
                                                {"collision group", TW_TYPE_UINT32, "SphereCollider", false},
                                                {"radius", F, "SphereCollider", false}});
    // Generators are shown while the body's group is open and so nest under RigidBody. The
    // collider is a component beside the body and nests under the object.
    EXPECT_EQ(TwTest::GroupParent("VornEditor", "Spring"), "RigidBody");
    EXPECT_EQ(TwTest::GroupParent("VornEditor", "SphereCollider"), "ball");
}

// Checks label order for component mixes the other tests leave out. Types and groups are not
// compared, apart from the one group looked up at the end.
TEST_F(EditorTest, ShowsBoxAssemblageTextAndPuller)
{
    GameObject* box = MakeObject("wall");
    box->AddComponent(VornPhysics::MakeBoxCollider(Vec3(2.0f, 4.0f, 0.0f), 1.0f));
    GameObject* text = MakeObject("score");
    text->AddComponent(new SpriteText());
    text->AddComponent(new VornPhysics::PrimitiveAssemblage());
    GameObject* puller = MakeObject("bubble");
    // A bare body without a collider, so its expected tail ends with the puller's rows.
    puller->AddComponent(new VornPhysics::RigidBody(Vec3(), Vec3(), false, Vec3(), 1.0f));
    puller->GetComponent<VornPhysics::RigidBody>()->generators.push_back(
        new VornPhysics::WobblyPuller(nullptr, 2.0f, 1.25f, 0.5f));

    // One object and the labels expected once the four rows common to all objects have been
    // removed.
    struct Case {
        GameObject* object;
        std::vector<std::string> tail;  // labels after the Transform's
    };
    const Case cases[] = {
        {box, {"broad phase size", "restitution", "isGhost", "collision group", "x size", "y size", "z size"}},
        // The assemblage's entries join the object's own group; the text comes last.
        {text,
         {"broad phase size", "restitution", "isGhost", "collision group", "r", "g", "b", "a", "text", "fontsize",
          "x scale", "y scale", "z scale"}},
        {puller,
         {"Rotation", "angular velocity", "rotation locked", "velocity", "acceleration", "forceTotal", "damping",
          "inverseMass", "forwardPower", "_sidewaysPower", "_sidewaysPeriod", "_lastWobbleTime", "_wobbleBackwards"}},
    };
    for (const Case& c : cases) {
        // Selections add up, so without clearing, the labels of the previous case would still be
        // on the bar and the comparison would fail.
        GetEditor().ClearSelection();
        GetEditor().SelectObject(c.object);
        std::vector<std::string> labels = Labels("VornEditor");
        // The four common rows are name, "Core Level Object?", position and graphicsScale. Erasing
        // them from a shorter list would be undefined behaviour, hence the hard stop.
        ASSERT_GE(labels.size(), 4u);
        labels.erase(labels.begin(), labels.begin() + 4);
        EXPECT_EQ(labels, c.tail) << c.object->name;
    }
    Entry entry;
    GetEditor().ClearSelection();
    // The loop ended with the puller selected, so the text object has to be put back on the bar
    // before its entries can be looked up.
    GetEditor().SelectObject(text);
    ASSERT_TRUE(TwTest::Find("VornEditor", "broad phase size", entry));
    EXPECT_EQ(entry.group, "score");
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "y scale", "3"));
    // The y scale is the second diagonal element of the scale matrix, so the indices are the same
    // whether rows or columns come first.
    EXPECT_EQ(text->GetComponent<SpriteText>()->scale[1][1], 3.0f);
}

// Rotation shows an angle worked out from the orientation. Writing to it must not reach the
// orientation, although the entry is not marked read-only.
TEST_F(EditorTest, RotationShowsTheAngleAndTurnsNothing)
{
    GameObject* object = MakeObject("turned");
    const Vec3 zero(0.0f, 0.0f, 0.0f);
    AttachPhysics(object,
                  PhysicsDef{AttachBox, 1.0f, Vec3(1.0f, 1.0f, 0.0f), zero, 1.5707964f, zero, zero, 1.0f, false, zero});
    GetEditor().SelectObject(object);
    // The tolerance leaves room for one float step, which is about 1.2e-7 near 1.57.
    EXPECT_NEAR(std::stof(Var("VornEditor", "Rotation")), 1.5707964f, 2e-7f);
    // A turn of -120 degrees: the half angle has cosine 0.5 and sine -0.8660254, so it is -60
    // degrees, and twice that is -2.0943952 radians. The sign must survive, not just the size of
    // the angle.
    object->GetComponent<Transform>()->orientation = Quaternion{0.5f, 0.0f, 0.0f, -0.8660254f};
    GetEditor().Refresh();
    EXPECT_NEAR(std::stof(Var("VornEditor", "Rotation")), -2.0943952f, 1e-6f);
    const Quaternion before = object->GetComponent<Transform>()->orientation;
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "Rotation", "0.5"));
    // An exact comparison is right here, since the orientation must not have been written at all.
    EXPECT_EQ(object->GetComponent<Transform>()->orientation.k, before.k);
}

// Two rules in one test: an object with an empty name still gets a usable group, and ShowObject
// restores the group depth even when a script leaves it wrong.
TEST_F(EditorTest, NamelessObjectAndGroupDepth)
{
    // A script that opens a group and leaves it open.
    struct Untidy : Script {
        void ShowInEditor() override { EditorVars::PushGroup("Segment1"); }
        const char* GetName() const override { return "untidy"; }
    };
    GameObject* first = MakeObject("");
    first->AddComponent(new ScriptBox())->AddScript(new Untidy());
    GameObject* second = MakeObject("second");
    Editor& editor = GetEditor();
    // A group that was open beforehand shows both kinds of mistake: closing too few groups leaves
    // extra names on the stack, closing too many removes "outer".
    editor.PushGroup("outer");
    editor.ShowObject(first);
    EXPECT_EQ(editor.groups, (std::vector<std::string>{"outer"}));
    editor.ShowObject(second);
    EXPECT_EQ(editor.groups, (std::vector<std::string>{"outer"}));
    Entry entry;
    // The last argument picks among entries of the same name, counting from 0 in bar order, so 0
    // is the first object and 1 the second.
    ASSERT_TRUE(TwTest::Find("VornEditor", "name", entry, 0));
    EXPECT_EQ(entry.group, "Nameless-Object");
    ASSERT_TRUE(TwTest::Find("VornEditor", "name", entry, 1));
    EXPECT_EQ(entry.group, "second");
    // This holds because "outer" was still open when the second object's group closed; as an
    // outermost group it would have had no parent.
    EXPECT_EQ(TwTest::GroupParent("VornEditor", "second"), "outer");
    editor.groups.clear();
}

// Selecting the object that is already last adds nothing, but selecting it again after another
// does: a, a gives one entry, and then b, a gives a, b, a.
TEST_F(EditorTest, SelectionKeepsOneEntryPerRepeat)
{
    Editor& editor = GetEditor();
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    editor.SelectObject(a);
    editor.SelectObject(a);
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id}));
    editor.SelectObject(b);
    editor.SelectObject(a);
    EXPECT_EQ(SelectedIds(editor), (std::deque<uint32_t>{a->id, b->id, a->id}));
    EXPECT_EQ(editor.GetSelectedObject(), a);
    // Null is ignored: it neither clears the selection nor adds an empty entry.
    editor.SelectObject(nullptr);
    EXPECT_EQ(editor.selection.size(), 3u);
}

// Separates being marked dead from being swept. The selection is compared by id elsewhere in these
// tests, and a swept object must simply no longer be found.
TEST_F(EditorTest, RefreshSkipsSweptObjects)
{
    Editor& editor = GetEditor();
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    editor.SelectObject(a);
    editor.SelectObject(b);
    b->alive = false;
    // Dead but not swept: still shown and still selected.
    EXPECT_EQ(editor.GetSelectedObject(), b);
    GetObjectManager().DestroyDeadObjects();
    // The last selected object is gone, and the answer is null, not the earlier selection a, even
    // though a still exists.
    EXPECT_EQ(editor.GetSelectedObject(), nullptr);
    editor.Refresh();
    Entry entry;
    ASSERT_TRUE(TwTest::Find("VornEditor", "name", entry));
    EXPECT_EQ(entry.group, "a");
    // A second "name" row would belong to the swept object, so there must be none.
    EXPECT_FALSE(TwTest::Find("VornEditor", "name", entry, 1));
}

// Nothing here calls Refresh: the bar has to notice replaced, removed and swept parts by itself
// before it reads or writes through an entry.
TEST_F(EditorTest, BarFollowsSweptObjectsAndReplacedParts)
{
    Editor& editor = GetEditor();
    GameObject* a = MakeObject("a");
    GameObject* b = MakeObject("b");
    b->AddComponent(new Sprite());
    b->AddComponent(new ScriptBox())->AddScript(new DeathTimer(2.0f));
    editor.SelectObject(a);
    editor.SelectObject(b);

    // A replaced component: the entries now reach the new one.
    Sprite* replacement = b->AddComponent(new Sprite());
    // The first use of the bar after the swap. An entry still bound to the old Sprite would write
    // to an object that is no longer there.
    ASSERT_TRUE(TwTest::SetVar("VornEditor", "r", "0.25"));
    EXPECT_EQ(replacement->r, 0.25f);

    // A removed script: its entries go.
    ScriptBox* box = b->GetComponent<ScriptBox>();
    // The box holds plain pointers, so the list must be emptied right after the delete and before
    // the lookup below makes the bar walk the scripts again.
    delete box->scripts[0];
    box->scripts.clear();
    Entry entry;
    EXPECT_FALSE(TwTest::Find("VornEditor", "end time", entry));

    // A swept object: nothing of it is left on the bar.
    b->alive = false;
    GetObjectManager().DestroyDeadObjects();
    std::vector<std::string> groups;
    for (const Entry& shown : TwTest::Entries("VornEditor"))
        groups.push_back(shown.group);
    for (const std::string& group : groups)
        EXPECT_NE(group, "b");
    // The Sprite's rows sit in the group "Sprite", which the loop above does not catch. Object a
    // has no Sprite, so any "r" found here would be left over from b.
    EXPECT_FALSE(TwTest::Find("VornEditor", "r", entry));
    ASSERT_TRUE(TwTest::Find("VornEditor", "name", entry));
    EXPECT_EQ(entry.group, "a");
}

// The destination comes first and the source second. Both may be the same string, and the text
// must survive that.
TEST_F(EditorTest, CopyStringLeavesItselfAlone)
{
    std::string text = "same";
    Editor::CopyStdStringToClient(text, text);
    EXPECT_EQ(text, "same");
    std::string other;
    Editor::CopyStdStringToClient(other, text);
    EXPECT_EQ(other, "same");
}

// A button added through the EditorVars functions must land in the group opened on the editor
// itself, as both work on the same stack.
TEST_F(EditorTest, ButtonsOnTheObjectBarGoInTheOpenGroup)
{
    static int presses = 0;
    // The static's initialiser runs once per process, so without this reset a repeated run of the
    // test would start from the earlier count.
    presses = 0;
    Editor& editor = GetEditor();
    editor.PushGroup("SegmentManager");
    // The lambda captures nothing so that it can serve as a plain callback; the counter reaches it
    // through the data pointer.
    EditorVars::AddButton(
        "Add Segment", [](void* data) { ++*static_cast<int*>(data); }, &presses);
    editor.PopGroup();
    Entry entry;
    ASSERT_TRUE(TwTest::Find("VornEditor", "Add Segment", entry));
    EXPECT_EQ(entry.kind, TwTest::EntryKind::Button);
    EXPECT_EQ(entry.label, "Add Segment");
    EXPECT_EQ(entry.group, "SegmentManager");
    ASSERT_TRUE(TwTest::PressButton("VornEditor", "Add Segment"));
    // Exactly one press proves both that the callback ran once and that it was given the right
    // data pointer.
    EXPECT_EQ(presses, 1);
}

}  // namespace
