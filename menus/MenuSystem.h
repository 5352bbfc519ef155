// The menu machinery every menu shares: one global stack of open menus, the
// buttons with their highlight, and the per-frame input step that moves the
// selection and activates buttons from the keys and the four pads. While any
// menu is open the game is paused by one "PauseMenu" reason.
//
// API:
//   using MenuCallback = void (*)(void*)
//   GameObject* CreateMenuPicture(Vec3 position, const char* image)
//       a listed 4 × 2 picture object there (null image: no Sprite)
//   class MenuButton   one selectable picture object; owned by its Menu
//     MenuButton(Vec3 position, MenuCallback, uint32_t index, void* argument,
//                const char* image (null: no Sprite), bool needsConfirm)
//     void Highlight()     green, "fisheye", sound 24
//     void Unhighlight()   white, "default"
//   class Menu         a background object, buttons and labels
//     Menu(const char* archetype, float depth)   background = first object of the archetype
//     void Destroy()       kills its objects and deletes the menu
//   const MenuManager& GetMenuManager()   depth, current, stack (null at the bottom)
//   void RaiseMenuDepth()              one layer up for the next menu's objects
//   struct MenuHooks { openConfirm, togglePause }; void SetMenuHooks(const MenuHooks&)
//       what the machinery asks of the game's own menus (null members do nothing)
//   void ResetMenuSystem()             closes every menu; stack, depth and pad sticks as at start
//   uint32_t BeginMenu()               call before building a menu; returns a token
//   void PushMenu(Menu*, uint32_t token, bool holdsPause)
//       sorts the buttons, pushes the menu and highlights its first button; a menu
//       whose building closed other menus or killed its own background is dropped
//   void PopMenu(); void CloseAllMenus(); void UpdateMenuInput()
//   void MoveNext(); void MovePrevious(); void ActivateSelected()
//   struct MenuPadInput; void UpdatePadMenuInput(int pad, const MenuPadInput&)
//       one pad's part of UpdateMenuInput, from plain values
#pragma once

#include "core/PlayerCount.h"
#include "core/Vec3.h"
#include "objects/ObjectRef.h"

#include <cstdint>
#include <deque>
#include <vector>

using MenuCallback = void (*)(void*);

GameObject* CreateMenuPicture(Vec3 position, const char* image);

class MenuButton {
public:
    MenuButton(Vec3 position, MenuCallback callback, uint32_t index, void* argument, const char* image,
               bool needsConfirm);

    void Highlight();
    void Unhighlight();

    MenuCallback callback;
    void* argument;
    ObjectRef object;
    uint32_t index;
    bool highlighted = false;
    bool needsConfirm;
};

class Menu {
public:
    Menu(const char* archetype, float depth);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void Destroy();

    // Not set when the archetype gave no object.
    ObjectRef background;
    std::vector<MenuButton*> buttons;
    std::vector<ObjectRef> labels;
    uint32_t selected = 0;
    float depth;

private:
    ~Menu();
};

struct MenuManager {
    MenuManager() { stack.push_back(nullptr); }

    float depth = 1.0f;
    Menu* current = nullptr;
    std::deque<Menu*> stack;
    // Menus destroyed so far; tells an opener whether its building closed any.
    uint32_t destroyed = 0;
};

const MenuManager& GetMenuManager();
bool AnyMenuOpen();
void RaiseMenuDepth();

// What the machinery asks of the game's own menus: a button that needs a
// confirmation was activated; Start was pressed on a pad during a game.
struct MenuHooks {
    void (*openConfirm)(MenuButton* confirmed) = nullptr;
    void (*togglePause)() = nullptr;
};

void SetMenuHooks(const MenuHooks& hooks);

// For tests: every menu closed, and the stack, depth and pad sticks as at start.
void ResetMenuSystem();

uint32_t BeginMenu();
void PushMenu(Menu* menu, uint32_t token, bool holdsPause);

void PopMenu();
void CloseAllMenus();
void MoveNext();
void MovePrevious();
void ActivateSelected();

// What one pad gives the menu input in a frame.
struct MenuPadInput {
    bool startPressed = false;
    bool upPressed = false;
    bool downPressed = false;
    bool leftPressed = false;
    bool rightPressed = false;
    bool aPressed = false;
    float leftX = 0.0f;
    float leftY = 0.0f;
    float rightX = 0.0f;
    float rightY = 0.0f;
};

void UpdatePadMenuInput(int pad, const MenuPadInput& input);
void UpdateKeyMenuInput();
// Once per frame after the event pump, paused or not.
void UpdateMenuInput();
