// Fuzzing the level editor: a fuzzed level is loaded, each of its objects is
// selected in turn and every variable on the bars is set to each of a set of
// awkward texts, and every button is pressed, with a game update after each.
#include "FuzzTargets.h"

#include "core/GameTime.h"
#include "core/Serializer.h"
#include "editor/Editor.h"
#include "editor/TweakBar.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string InputName = "fuzz-editor.level";
const std::string OutputName = "fuzz-editor-out.level";

// Objects of one input selected and edited; the rest are left as loaded.
constexpr size_t MostEditedObjects = 6;

// What a designer might type, well or badly: numbers at the edges, non-finite
// ones, names of files that are no level, the level itself.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = {"0",
                                                   "1",
                                                   "-1",
                                                   "0.5",
                                                   "nan",
                                                   "inf",
                                                   "-inf",
                                                   "1e308",
                                                   "-1e308",
                                                   "2147483647",
                                                   "-2147483648",
                                                   "4294967295",
                                                   "1 2 3",
                                                   "nan inf -inf",
                                                   "1e38 1e38 1e38",
                                                   "",
                                                   "true",
                                                   "false",
                                                   "gravity",
                                                   "Sprite",
                                                   "/dev/zero",
                                                   "Texture",
                                                   InputName,
                                                   OutputName,
                                                   "whiteball.png"};
    return texts;
}

void OneUpdate()
{
    ObjectManager& objects = GetObjectManager();
    objects.UpdateObjects(NominalTimeStep);
    objects.DestroyDeadObjects();
    SetPhysicsSubStepTime(NominalTimeStep * OneThird);
    PhysicsStep();
    objects.DestroyDeadObjects();
}

void KillAllAndSweep()
{
    ObjectManager& objects = GetObjectManager();
    for (size_t i = 0; i < objects.ObjectCount(); ++i)
        objects.ObjectAt(i)->alive = false;
    objects.DestroyDeadObjects();
}

// Sets every writable variable of a bar to one text, picked per entry and
// seed so that each input meets several.
void SetEveryVariable(const char* bar, size_t seed)
{
    const std::vector<std::string>& texts = Texts();
    const std::vector<TwTest::Entry> entries = TwTest::Entries(bar);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind != TwTest::EntryKind::Variable || entries[i].readOnly)
            continue;
        size_t occurrence = 0;
        for (size_t j = 0; j < i; ++j)
            occurrence += entries[j].name == entries[i].name ? 1 : 0;
        // The first text from the picked one on that the variable's type takes.
        for (size_t k = 0; k < texts.size(); ++k)
            if (TwTest::SetVar(bar, entries[i].name.c_str(), texts[(seed + i + k) % texts.size()], occurrence))
                break;
    }
}

// Presses every button of a bar once, with a game update after each. A press
// may empty and refill the bar, so buttons are found again by name each time.
void PressEveryButton(const char* bar)
{
    const std::vector<TwTest::Entry> entries = TwTest::Entries(bar);
    for (const TwTest::Entry& entry : entries) {
        if (entry.kind != TwTest::EntryKind::Button)
            continue;
        TwTest::PressButton(bar, entry.name.c_str());
        OneUpdate();
    }
}

}  // namespace

void SetUpEditorFuzzing()
{
    InitObjectSystem();
    TwTest::Reset();
    GetEditor().Init();
}

int FuzzEditor(const uint8_t* data, size_t size)
{
    TextFileCache::Store(InputName, std::string(reinterpret_cast<const char*>(data), size));
    Editor& editor = GetEditor();
    editor.ClearSelection();

    std::vector<uint32_t> ids;
    for (GameObject* object : LoadLevel(InputName.c_str()))
        if (ids.size() < MostEditedObjects)
            ids.push_back(object->id);
    OneUpdate();

    const size_t seed = size;
    for (size_t n = 0; n < ids.size(); ++n) {
        GameObject* object = GetObjectManager().GetObject(ids[n]);
        if (object == nullptr)
            continue;
        editor.SelectObject(object);
        for (size_t pass = 0; pass < 2; ++pass) {
            SetEveryVariable(editor.editorBarName, seed + n + pass * 7);
            OneUpdate();
        }
        PressEveryButton(editor.editorBarName);
    }
    SetEveryVariable(editor.optionsBarName, seed);
    PressEveryButton(editor.optionsBarName);

    editor.ClearSelection();
    KillAllAndSweep();
    TextFileCache::Clear();
    std::remove(OutputName.c_str());
    return 0;
}
