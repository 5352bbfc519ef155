// A script for any object with a collider: the object grows while the mouse
// is over it and runs a callback when clicked or sent "click".
//
// API:
//   class Clickable : Script (key "Clickable"; not saved; an empty editor group "Clickable")
//     bool clicked, hovered; uint32_t argument; void (*callback)(uint32_t)   a no-op by default
//     OnTrigger(pair)    the mouse over it: graphicsScale (1.2, 1.2, 0), hovered; a new
//                        left press (IsLeftMouseTriggered) also sets clicked
//     OnMessage(m)       "click" sets clicked
//     Update(dt)         not hovered: graphicsScale (1, 1, 0), else hovered cleared;
//                        clicked: callback(argument), clicked cleared
//   Script* CreateClickable()
#pragma once

#include <cstdint>

#include "objects/Script.h"

class Clickable : public Script {
public:
    static constexpr const char* Key = "Clickable";
    using Callback = void (*)(uint32_t argument);

    void Update(float dt) override;
    void OnMessage(Message& message) override;
    void OnTrigger(TriggerPair& pair) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool clicked = false;
    bool hovered = false;
    uint32_t argument = 0;
    Callback callback = DoNothing;

private:
    static void DoNothing(uint32_t argument) { (void)argument; }
};

Script* CreateClickable();
