// Scripts, the ScriptBox walks, the registry and named messages.
#include <memory>
#include <string>
#include <vector>

#include "ObjectTestHelpers.h"
#include "tests/support/TempDirHelper.h"

namespace {

// A script that another box holds and owns; it declines to be deleted by any
// box but its holder's.
class HeldScript : public Script {
public:
    // Both pointers are borrowed: the holder box and the counter must outlive the script, since
    // the destructor writes through destroyed_ and IsOwnedBy compares against holder_.
    HeldScript(const ScriptBox* holder, int* destroyed) : holder_(holder), destroyed_(destroyed) {}
    ~HeldScript() override { ++*destroyed_; }
    const char* GetName() const override { return "held"; }
    // Ownership goes by the box's address, so of all the boxes that list this script just one gets
    // true and may delete it.
    bool IsOwnedBy(const ScriptBox& box) const override { return &box == holder_; }

private:
    const ScriptBox* holder_;
    int* destroyed_;
};

// Two script types under one key, as when a later registration takes a key over.
class KeyedProbe : public ProbeScript {
public:
    // The typed GetScript finds its script through this Key, so it must equal what GetName
    // returns; the constructor passes it to ProbeScript for that reason.
    static constexpr const char* Key = "probe";
    KeyedProbe() : ProbeScript(Key) {}
};

// Derives from Script directly and not from ProbeScript, so a RivalProbe treated as a KeyedProbe
// would be read as the wrong type even though the keys are equal.
class RivalProbe : public Script {
public:
    static constexpr const char* Key = "probe";
    const char* GetName() const override { return Key; }
};

}  // namespace

TEST_F(ObjectsTest, MessageWithAnEmptyNameIsDefaultName)
{
    // Only the empty string is replaced. A single space counts as a name and is carried unchanged.
    const struct {
        const char* given;
        const char* carried;
    } cases[] = {{"", "DefaultName"}, {"click", "click"}, {"DefaultName", "DefaultName"}, {" ", " "}};
    for (const auto& c : cases) {
        Message message(c.given);
        EXPECT_EQ(message.GetName(), c.carried);
        EXPECT_EQ(message.data, nullptr);
    }
}

TEST_F(ObjectsTest, MessagesReachEveryScriptOfTheTargetInOrder)
{
    GameObject* target = MakeObject("target");
    auto* box = target->AddComponent(new ScriptBox());
    auto* a = new ProbeScript();
    auto* b = new ProbeScript();
    box->AddScript(a);
    box->AddScript(b);
    Message message("sentPoints");
    // The message holds just a pointer to this local, so payload has to stay alive until the last
    // send below.
    int payload = 3;
    message.data = &payload;
    SendMessageToObject(target, message);
    EXPECT_EQ(a->messages, std::vector<std::string>{"sentPoints"});
    EXPECT_EQ(b->messages, std::vector<std::string>{"sentPoints"});

    // No box, no target: dropped quietly.
    SendMessageToObject(MakeObject("plain"), message);
    // A null target has to be accepted here, so a sender need not check that its target still
    // exists.
    SendMessageToObject(nullptr, message);
}

TEST_F(ObjectsTest, ScriptAddedDuringTheWalkRunsInTheSameWalkAfterTheOthers)
{
    GameObject* object = MakeObject("host");
    auto* box = object->AddComponent(new ScriptBox());
    std::vector<std::string> order;
    auto* first = new ProbeScript("first");
    auto* second = new ProbeScript("second");
    ProbeScript* added = nullptr;
    // The lambda captures locals by reference, so it may run only while this test body is active;
    // the single Update below keeps to that.
    first->onUpdate = [&](ProbeScript& self) {
        order.push_back("first");
        // ProbeScript::Update raises updates before it calls the hook, so 1 means the first walk.
        // Without this guard a further walk would add another 21 scripts.
        if (self.updates == 1) {
            for (int i = 0; i < 20; ++i) {  // grows the vector under the walk
                box->AddScript(new ProbeScript("filler"));
            }
            added = new ProbeScript("added");
            added->onUpdate = [&](ProbeScript&) { order.push_back("added"); };
            box->AddScript(added);
        }
    };
    second->onUpdate = [&](ProbeScript&) { order.push_back("second"); };
    box->AddScript(first);
    box->AddScript(second);

    // Updates the object directly, so exactly one walk runs. The fillers have no onUpdate hook and
    // leave no trace in order.
    object->Update(0.0085f);
    // Had the walk held an iterator or a fixed count from its start, the growth to 23 scripts
    // would break it or leave "added" out.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "added"}));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->owner, object);
    // Joining in the middle of a walk must not initialise the script a second time when its turn
    // comes.
    EXPECT_EQ(added->initializes, 1);
}

TEST_F(ObjectsTest, GetScriptReturnsTheEarlierOfTwoEqualKeys)
{
    GameObject* object = MakeObject("host");
    auto* box = object->AddComponent(new ScriptBox());
    auto* early = new ProbeScript("probe");
    auto* late = new ProbeScript("probe");
    box->AddScript(early);
    box->AddScript(late);
    // Equal keys are allowed in one box, and the order of adding decides: the lookup stops at the
    // first match, so late can't be reached by its key.
    EXPECT_EQ(box->GetScript("probe"), early);
    EXPECT_EQ(object->GetScript("probe"), early);
    // Keys are compared with case, so "Probe" is a different key from "probe".
    EXPECT_EQ(object->GetScript("Probe"), nullptr);
    EXPECT_EQ(MakeObject("nobox")->GetScript("probe"), nullptr);
}

TEST_F(ObjectsTest, TypedGetScriptFindsTheFirstScriptOfItsKeyOnlyWhenItIsOfThatType)
{
    GameObject* keyed = MakeObject("keyed");
    auto* keyedBox = keyed->AddComponent(new ScriptBox());
    auto* probe = new KeyedProbe();
    // A script with another key stands first, so the typed lookup has to pass over it and not
    // merely take the front of the box.
    keyedBox->AddScript(new ProbeScript("other"));
    keyedBox->AddScript(probe);
    EXPECT_EQ(keyed->GetScript<KeyedProbe>(), probe);
    EXPECT_EQ(keyedBox->GetScript<KeyedProbe>(), probe);
    // The key "probe" matches here, but the script found is a KeyedProbe, so asking for a
    // RivalProbe gives null.
    EXPECT_EQ(keyed->GetScript<RivalProbe>(), nullptr);
    EXPECT_EQ(keyedBox->GetScript<RivalProbe>(), nullptr);

    // The first script of the key is of the other type: absent, never cast.
    GameObject* rivalled = MakeObject("rivalled");
    auto* rivalledBox = rivalled->AddComponent(new ScriptBox());
    auto* rival = new RivalProbe();
    rivalledBox->AddScript(rival);
    // This KeyedProbe stays hidden behind the rival: the search ends at the first script with the
    // key and doesn't go on to look for one of the right type.
    rivalledBox->AddScript(new KeyedProbe());
    EXPECT_EQ(rivalled->GetScript<RivalProbe>(), rival);
    EXPECT_EQ(rivalled->GetScript<KeyedProbe>(), nullptr);
    EXPECT_EQ(rivalledBox->GetScript<KeyedProbe>(), nullptr);

    EXPECT_EQ(MakeObject("nobox")->GetScript<KeyedProbe>(), nullptr);
}

TEST_F(ObjectsTest, UnknownScriptNamesAreReported)
{
    struct Case {
        const char* name;
        bool byName;  // AddScriptByName instead of CreateScript
        const char* printed;
    };
    // The first two names differ from a registered key by a word or by case only. For the third,
    // CreateScript prints its line first and AddScriptByName then adds its own.
    const Case cases[] = {
        {"GameTimer", false, "GameTimer could not be found.\n"},
        {"deathtimer", false, "deathtimer could not be found.\n"},
        {"nothing here", true, "nothing here could not be found.\nCould not add script nothing here.\n"},
    };
    GameObject* object = MakeObject("host");
    auto* box = object->AddComponent(new ScriptBox());
    for (const Case& c : cases) {
        // Capturing starts right before the call and ends right after it, so printed is compared
        // with the output of this one lookup; gtest allows a single stdout capture at a time.
        testing::internal::CaptureStdout();
        Script* script = c.byName ? box->AddScriptByName(c.name) : CreateScript(c.name);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(script, nullptr);
    }
    // A failed AddScriptByName leaves no null entry behind, which a later walk would otherwise
    // call through.
    EXPECT_EQ(box->ScriptCount(), 0u);

    testing::internal::CaptureStdout();
    Script* timer = box->AddScriptByName("DeathTimer");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(timer, nullptr);
    EXPECT_STREQ(timer->GetName(), "DeathTimer");
    EXPECT_EQ(timer->owner, object);
}

TEST_F(ObjectsTest, LaterRegistrationOfAKeyReplacesTheEarlier)
{
    // A key of its own keeps the fixture's "probe" and "otherprobe" registrations as they are.
    RegisterScript("swapped", CreateProbeScript);
    RegisterScript("swapped", CreateOtherProbeScript);
    // CreateScript hands over a script that no box owns, so the caller must delete it; the
    // unique_ptr does so here.
    std::unique_ptr<Script> script(CreateScript("swapped"));
    ASSERT_NE(script, nullptr);
    // GetName comes from the script that the factory built and not from the key asked for, so it
    // shows which of the two factories ran.
    EXPECT_STREQ(script->GetName(), "otherprobe");
}

TEST_F(ObjectsTest, BoxDeletesOnlyTheScriptsItOwns)
{
    int heldDestroyed = 0;
    int ownDestroyed = 0;
    // Declared after heldDestroyed and outside the block: it outlives the carrier, and it is
    // destroyed before the counter that the held script's destructor raises.
    ScriptBox holder;
    {
        GameObject carrier;  // a box takes scripts once it is in an object
        auto* box = carrier.AddComponent(new ScriptBox());
        auto* held = new HeldScript(&holder, &heldDestroyed);
        // The same pointer goes into both lists. It is pushed straight into scripts because holder
        // sits in no object, which AddScript calls for.
        holder.scripts.push_back(held);
        box->scripts.push_back(held);
        auto* own = new ProbeScript();
        own->onDestroy = [&](ProbeScript&) { ++ownDestroyed; };
        box->AddScript(own);
        carrier.RemoveComponent(ComponentType::ScriptBox);  // deleted at once: nothing holds the manager
    }
    // The box is already deleted at this point, so its own script has gone with it, while the held
    // script was asked through IsOwnedBy and left alone.
    EXPECT_EQ(ownDestroyed, 1);
    EXPECT_EQ(heldDestroyed, 0);  // the holder deletes it when it goes
}

TEST_F(ObjectsTest, StoppedScriptsRunNoMoreAndGoWithTheirBox)
{
    GameObject* object = MakeObject("patricidal");
    auto* box = object->AddComponent(new ScriptBox());
    auto* stopper = new ProbeScript();
    auto* after = new ProbeScript();
    int destroyed = 0;
    stopper->onDestroy = [&](ProbeScript&) { ++destroyed; };
    after->onDestroy = [&](ProbeScript&) { ++destroyed; };
    // Stops the box from inside its own walk: the walk has to notice this before it reaches the
    // next script, and must not delete the script that is still running.
    stopper->onUpdate = [&](ProbeScript&) {
        object->alive = false;
        box->StopScripts();
    };
    box->AddScript(stopper);
    box->AddScript(after);
    GetObjectManager().UpdateObjects(0.0085f);
    // after stands behind stopper in the box, so a count of 0 shows that the walk ended within the
    // same frame. Reading it also needs the script to be still allocated.
    EXPECT_EQ(after->updates, 0);
    Message message("ping");
    // A stopped box drops messages as well as updates, even when OnMessage is called on it
    // directly.
    box->OnMessage(message);
    EXPECT_TRUE(after->messages.empty());
    // Swept inside the test body on purpose: the onDestroy hooks write to the local destroyed,
    // which no longer exists when TearDown sweeps.
    GetObjectManager().DestroyDeadObjects();
    EXPECT_EQ(destroyed, 2) << "the box deletes the scripts it owns";
}

TEST_F(ObjectsTest, BoxSavedAndReadBackKeepsScriptOrderOwnersAndInitialisesOnce)
{
    TestTempDir dir;
    const std::string file = dir.File("box.level");
    GameObject* object = MakeObject("saved");
    auto* box = object->AddComponent(new ScriptBox());
    box->AddScriptByName("DeathTimer");
    // Its name "probe" is also a registered key. The saved header carries that name, and reading
    // back creates the script from it.
    auto* probe = new ProbeScript();
    probe->value = 42;
    box->AddScript(probe);
    box->AddScriptByName("otherprobe");
    {
        Writer writer;
        ASSERT_TRUE(writer.Open(file));
        box->Serialize(writer);
        writer.Close();
    }
    // The writer must be closed before this read, or part of the text could still be waiting in
    // its buffer.
    const std::string text = ReadTestFile(file);
    EXPECT_EQ(text, "{\n"
                    "\tComponent: \"ScriptBox\" {\n"
                    "\t\tComponent: \"DeathTimer\" {\n"
                    "\t\t\tTime: 3\n"
                    "\t\t}\n"
                    "\t\tComponent: \"probe\" {\n"
                    "\t\t\tvalue: 42\n"
                    "\t\t}\n"
                    "\t\tComponent: \"otherprobe\" {\n"
                    "\t\t\tvalue: 0\n"
                    "\t\t}\n"
                    "\t}\n"
                    "}\n");

    Reader reader;
    ASSERT_TRUE(reader.Open(file));
    std::string first, second;
    // The caller reads the component's header line; Deserialize begins with the line after it and
    // would misread the box if the header were still there.
    ASSERT_EQ(reader.ReadLine(first, second), ComponentHeaderLine);
    GameObject* copy = MakeObject("copy");
    auto* copyBox = copy->AddComponent(new ScriptBox());
    copyBox->Deserialize(reader);
    // ASSERT and not EXPECT, because the ScriptAt calls below rely on three entries.
    ASSERT_EQ(copyBox->ScriptCount(), 3u);
    EXPECT_STREQ(copyBox->ScriptAt(0)->GetName(), "DeathTimer");
    EXPECT_STREQ(copyBox->ScriptAt(1)->GetName(), "probe");
    EXPECT_STREQ(copyBox->ScriptAt(2)->GetName(), "otherprobe");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copyBox->ScriptAt(i)->owner, copy);
    }
    // The cast holds because the script was built by the factory registered under "probe", which
    // makes a ProbeScript.
    auto* copiedProbe = static_cast<ProbeScript*>(copyBox->ScriptAt(1));
    EXPECT_EQ(copiedProbe->value, 42);
    EXPECT_EQ(copiedProbe->initializes, 1);
    // The box's closing line was consumed; only the file's is left.
    EXPECT_EQ(reader.ReadLine(first, second), ClosingLine);
    EXPECT_EQ(reader.ReadLine(first, second), EndOfText);
}

TEST_F(ObjectsTest, EmptyBoxIsItsHeaderAndClosingLine)
{
    TestTempDir dir;
    const std::string file = dir.File("empty.level");
    // A box outside any object can still be saved, since writing it needs no owner.
    ScriptBox box;
    Writer writer;
    ASSERT_TRUE(writer.Open(file));
    box.Serialize(writer);
    writer.Close();
    // The outer braces belong to the file and the inner pair to the box, which writes its closing
    // line even with no scripts, so a reader can tell where it ends.
    EXPECT_EQ(ReadTestFile(file), "{\n\tComponent: \"ScriptBox\" {\n\t}\n}\n");
}
