// Shared set-up for the editor tests: registered types, an empty object list,
// fresh bars and an initialised editor with an empty selection.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "editor/TweakBar.h"
#include "game/Registration.h"
#include "objects/GameObject.h"
#include "objects/ObjectManager.h"

// The ids of the editor's selection, oldest first.
inline std::deque<uint32_t> SelectedIds(const Editor& editor)
{
    std::deque<uint32_t> ids;
    for (const ObjectRef& selected : editor.selection)
        ids.push_back(selected.Id());
    return ids;
}

// Killing only marks objects as dead, so the sweep has to come second; run first, it would leave
// the newly killed ones in the manager's list.
inline void KillAndSweepAll()
{
    ObjectManager& manager = GetObjectManager();
    manager.KillEveryObject();
    manager.DestroyDeadObjects();
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitObjectSystem();
        // The manager and the editor outlive a single test, so leftovers go before Init runs
        // again.
        KillAndSweepAll();
        TwTest::Reset();
        Editor& editor = GetEditor();
        editor.selection.clear();
        editor.Init();
        // Comes after Init, so that defines made there are not mistaken for a test's own.
        TwTest::ClearDefines();
    }
    void TearDown() override
    {
        KillAndSweepAll();
        GetEditor().selection.clear();
    }

    static GameObject* MakeObject(const std::string& name)
    {
        ObjectManager& manager = GetObjectManager();
        GameObject* object = manager.GetObject(manager.CreateObject());
        object->name = name;
        return object;
    }

    static std::vector<std::string> Labels(const char* bar)
    {
        std::vector<std::string> labels;
        for (const TwTest::Entry& entry : TwTest::Entries(bar))
            labels.push_back(entry.name);
        return labels;
    }

    // Occurrence counts from 0 among entries of the same name, so 1 asks for the second. A missing
    // variable fails the test without stopping it, and the caller still gets a string back.
    static std::string Var(const char* bar, const char* name, size_t occurrence = 0)
    {
        std::string text;
        EXPECT_TRUE(TwTest::GetVar(bar, name, text, occurrence)) << name;
        return text;
    }

    static bool Press(const char* name) { return TwTest::PressButton("options", name); }
};
