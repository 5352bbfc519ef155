// The menu stack, menu buttons and the keyboard half of the menu input.
#include "menus/MenuSystem.h"

#include "audio/Audio.h"
#include "core/GameTime.h"
#include "core/Input.h"
#include "core/PlayerCount.h"
#include "graphics/Sprite.h"
#include "menus/MenuSystemState.h"
#include "objects/GameObject.h"
#include "objects/LevelFile.h"
#include "objects/ObjectManager.h"
#include "objects/Transform.h"

#include <algorithm>

namespace {

// Keeps the open menus on one stack and routes selection and activation to the top one. An opener
// takes a token from BeginMenu, builds its Menu and hands both to PushMenu, which shows the menu
// or drops it; PopMenu and CloseAllMenus take menus off again. Depth rises by one while a menu is
// built and falls by one when it is dropped or closed, so the two must stay paired. The state
// lives in MenuState, except for the hooks, which are held apart and survive ResetMenuSystem.
constexpr int HighlightSoundId = 24;
constexpr int ActivateSoundId = 8;
const char* const PauseMenuReason = "PauseMenu";

MenuHooks& Hooks()
{
    static MenuHooks hooks;
    return hooks;
}

MenuButton* SelectedButton()
{
    Menu* menu = GetMenuManager().current;
    // The range test also covers a menu without buttons, where selected is 0 and size is 0.
    if (menu == nullptr || menu->selected >= menu->buttons.size())
        return nullptr;
    return menu->buttons[menu->selected];
}

// Takes the top menu off the stack and destroys it.
void DestroyTopMenu()
{
    // The caller must have checked that a menu is open. The stack keeps a null at its bottom, so
    // taking A off {null, A} leaves current null. The menu is unlinked before Destroy, so nothing
    // reached from there finds it as current.
    MenuManager& manager = MenuState().manager;
    Menu* top = manager.current;
    manager.stack.pop_back();
    manager.current = manager.stack.empty() ? nullptr : manager.stack.back();
    top->Destroy();
}

}  // namespace

MenuSystemState& MenuState()
{
    static MenuSystemState state;
    return state;
}

const MenuHooks& InstalledMenuHooks()
{
    return Hooks();
}

const MenuManager& GetMenuManager()
{
    return MenuState().manager;
}

bool AnyMenuOpen()
{
    return GetMenuManager().current != nullptr;
}

void RaiseMenuDepth()
{
    MenuState().manager.depth += 1.0f;
}

void SetMenuHooks(const MenuHooks& hooks)
{
    Hooks() = hooks;
}

void ResetMenuSystem()
{
    // Menus must be closed first: overwriting the state would lose the only list of them and leave
    // their objects alive.
    CloseAllMenus();
    MenuState() = MenuSystemState{};
}

GameObject* CreateMenuPicture(Vec3 position, const char* image)
{
    ObjectManager& objects = GetObjectManager();
    objects.MarkNeedsSort();
    GameObject* object = objects.GetObject(objects.CreateObject());
    Transform* transform = object->GetComponent<Transform>();
    transform->SetPosition(position);
    transform->SetGraphicsScale(Vec3(4.0f, 2.0f, 0.0f));
    if (image != nullptr) {
        Sprite* sprite = object->AddComponent(new Sprite());
        sprite->texturePath = image;
    }
    return object;
}

// The picture is created here, but deleting a button does not kill it; Menu::Destroy does that
// through the object reference.
MenuButton::MenuButton(Vec3 position, MenuCallback callback_, uint32_t index_, void* argument_, const char* image,
                       bool needsConfirm_)
    : callback(callback_),
      argument(argument_),
      object(CreateMenuPicture(position, image)),
      index(index_),
      needsConfirm(needsConfirm_)
{}

namespace {

// The button's Sprite, or null when its object or Sprite is gone.
Sprite* ButtonSprite(const ObjectRef& ref)
{
    GameObject* object = ref.Get();
    return object != nullptr ? object->GetComponent<Sprite>() : nullptr;
}

}  // namespace

void MenuButton::Highlight()
{
    // The flag and the sound do not depend on the Sprite, so a button without a picture can still
    // be selected.
    highlighted = true;
    if (Sprite* sprite = ButtonSprite(object)) {
        sprite->r = 0.0f;
        sprite->g = 1.0f;
        sprite->b = 0.0f;
        sprite->a = 1.0f;
        sprite->shaderName = "fisheye";
    }
    PlaySound(HighlightSoundId, SoundKindEffect);
}

void MenuButton::Unhighlight()
{
    highlighted = false;
    if (Sprite* sprite = ButtonSprite(object)) {
        sprite->r = 1.0f;
        sprite->g = 1.0f;
        sprite->b = 1.0f;
        sprite->a = 1.0f;
        sprite->shaderName = "default";
    }
}

Menu::Menu(const char* archetype, float depth_) : depth(depth_)
{
    const std::vector<GameObject*> loaded = LoadLevel(archetype);
    // The background then stays unset, which PushMenu tells apart from one that was set and has
    // died since.
    if (loaded.empty())
        return;
    GameObject* first = loaded.front();
    Transform* transform = first->GetComponent<Transform>();
    transform->SetPosition(Vec3(0.0f, 0.0f, depth));
    transform->SetGraphicsScale(Vec3(12.0f, 16.0f, 0.0f));
    background.Set(first);
}

Menu::~Menu()
{
    // Frees only the button records. Destroy has to kill their objects beforehand, while the
    // buttons still hold the ids.
    for (MenuButton* button : buttons)
        delete button;
}

void Menu::Destroy()
{
    // A background that is already gone does not keep the buttons and labels
    // on screen: everything that still exists is killed.
    GetObjectManager().KillObject(background.Id());
    for (MenuButton* button : buttons)
        GetObjectManager().KillObject(button->object.Id());
    for (const ObjectRef& label : labels)
        GetObjectManager().KillObject(label.Id());
    // Makes outstanding tokens stale, so a menu still being built learns in PushMenu that another
    // one went away.
    ++MenuState().manager.destroyed;
    delete this;
}

uint32_t BeginMenu()
{
    return GetMenuManager().destroyed;
}

void PushMenu(Menu* menu, uint32_t token, bool holdsPause)
{
    MenuManager& manager = MenuState().manager;
    // Index decides the order, not the order of adding: the confirm menu adds Confirm (1) before
    // Cancel (0), yet Cancel comes first and gets the highlight. Equal indices keep their adding
    // order.
    std::stable_sort(menu->buttons.begin(), menu->buttons.end(),
                     [](const MenuButton* a, const MenuButton* b) { return a->index < b->index; });

    // Building runs level loads and updates; if that closed menus (a restart)
    // or killed this menu's own background, the menu it was meant to sit on is
    // gone: drop it instead of showing a menu nobody can reach.
    const bool backgroundKilled = menu->background.IsSet() && menu->background.GetLive() == nullptr;
    if (manager.destroyed != token || backgroundKilled) {
        // Takes back the opener's RaiseMenuDepth. With a pause menu open at depth 2, an overlay
        // raises it to 3; a restart closes the pause menu (2), and this line restores the starting
        // 1.
        manager.depth -= 1.0f;
        menu->Destroy();
        // Only an opener that pushed the pause reason gives it back here, and not while another
        // menu still needs it.
        if (holdsPause && manager.current == nullptr)
            PopPause(PauseMenuReason);
        return;
    }

    manager.stack.push_back(menu);
    manager.current = menu;
    if (!menu->buttons.empty()) {
        // Puts the button into its plain look before the first one is highlighted, which also
        // plays the highlight sound on opening.
        menu->buttons[menu->selected]->Unhighlight();
        menu->selected = 0;
        menu->buttons[0]->Highlight();
    }
}

void PopMenu()
{
    MenuManager& manager = MenuState().manager;
    manager.depth -= 1.0f;
    if (manager.current != nullptr)
        DestroyTopMenu();
    // Closing an overlay leaves the menu below open, so the game stays paused until the last one
    // is gone.
    if (manager.current == nullptr)
        PopPause(PauseMenuReason);
}

void CloseAllMenus()
{
    MenuManager& manager = MenuState().manager;
    // With nothing open, neither the depth nor the pause reason may be touched.
    if (manager.current == nullptr)
        return;
    while (manager.current != nullptr) {
        manager.depth -= 1.0f;
        DestroyTopMenu();
    }
    PopPause(PauseMenuReason);
}

void MovePrevious()
{
    Menu* menu = GetMenuManager().current;
    if (menu == nullptr || menu->buttons.empty())
        return;
    const uint32_t count = static_cast<uint32_t>(menu->buttons.size());
    menu->buttons[menu->selected]->Unhighlight();
    // The zero test comes before the subtraction because selected is unsigned. With six buttons, 0
    // wraps to 5.
    menu->selected = menu->selected == 0 ? count - 1 : menu->selected - 1;
    menu->buttons[menu->selected]->Highlight();
}

void MoveNext()
{
    Menu* menu = GetMenuManager().current;
    if (menu == nullptr || menu->buttons.empty())
        return;
    const uint32_t count = static_cast<uint32_t>(menu->buttons.size());
    menu->buttons[menu->selected]->Unhighlight();
    // With six buttons, 5 + 1 is not below 6, so the selection wraps to 0.
    menu->selected = menu->selected + 1 < count ? menu->selected + 1 : 0;
    menu->buttons[menu->selected]->Highlight();
}

void ActivateSelected()
{
    MenuButton* button = SelectedButton();
    if (button == nullptr)
        return;
    if (button->needsConfirm) {
        // The button's own callback does not run yet; the confirm menu receives the button and
        // runs it from ConfirmCallback.
        if (InstalledMenuHooks().openConfirm != nullptr)
            InstalledMenuHooks().openConfirm(button);
    } else {
        // The callback may close the menu and delete the button: nothing of
        // the button is touched after the call.
        const MenuCallback callback = button->callback;
        void* const argument = button->argument;
        if (callback != nullptr)
            callback(argument);
    }
    // Also sounds when the callback or hook is null; only a missing selection stays silent.
    PlaySound(ActivateSoundId, SoundKindEffect);
}

void UpdateKeyMenuInput()
{
    if (!AnyMenuOpen())
        return;
    // Two of these keys in one frame make a single step, while an up and a down key cancel out, as
    // both tests run.
    if (Input::IsLetterTriggered("w") || Input::IsLetterTriggered("a") || Input::IsKeyTriggered("arrowkeyup") ||
        Input::IsKeyTriggered("arrowkeyleft"))
        MovePrevious();
    if (Input::IsLetterTriggered("s") || Input::IsLetterTriggered("d") || Input::IsKeyTriggered("arrowkeydown") ||
        Input::IsKeyTriggered("arrowkeyright"))
        MoveNext();
    if (Input::IsKeyTriggered("enter") || Input::IsKeyTriggered("space"))
        ActivateSelected();
}
