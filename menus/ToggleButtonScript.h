// A button picture that shows a setting: the on image while the flag is set,
// the off image otherwise. The options menu points it at a setting; one made
// by its key gets a flag of its own (false) and shows the off image.
//
// API:
//   class ToggleButtonScript : Script (key "ToggleButton"; not saved)
//     ToggleButtonScript()                              own flag, "tspc.png" / none
//     ToggleButtonScript(bool* flag, const char* offImage, const char* onImage)
//     Update(dt)   owner's Sprite texturePath := flag ? on : off (nothing without a Sprite)
//   Script* CreateToggleButtonScript()
#pragma once

#include "objects/Script.h"

class ToggleButtonScript : public Script {
public:
    static constexpr const char* Key = "ToggleButton";

    ToggleButtonScript();
    ToggleButtonScript(bool* flag, const char* offImage, const char* onImage);

    void Update(float dt) override;
    void DescribeFields(FieldList& fields) override;
    const char* GetName() const override { return Key; }

    bool initialised = false;
    const char* offImage = "tspc.png";
    const char* onImage = nullptr;
    bool* flag;

private:
    bool ownFlag_ = false;
};

Script* CreateToggleButtonScript();
