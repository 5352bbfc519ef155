// The editor's bar layer: named bars holding variables bound to the game's
// fields and buttons, kept in memory. Nothing draws the bars; the input calls
// take no event. Tests read and drive the bars through TwTest below.
//
// API (the calls the editor uses):
//   int TwInit(TwGraphAPI, void* device)                 1
//   TwBar* TwNewBar(const char* name)                    the same name gives the same bar
//   int TwAddVarRW(bar, name, type, void* var, def)      1; 0 for a null bar, name or var, or an
//                                                        unknown type. Entries keep insertion order;
//                                                        equal names are all kept
//   int TwAddButton(bar, name, callback, clientData, def)
//   int TwDefine(const char* def)                        logged; "bar/group group='parent'" nests
//   TwType TwDefineEnum(name, const TwEnumVal*, count)   a new type (labels copied)
//   int TwRemoveAllVars(bar)                             variables, buttons and nestings go; safe
//                                                        from inside one of that bar's own buttons
//   int TwWindowSize(int width, int height)
//   void TwCopyStdStringToClientFunc(callback)           used when a std::string variable is set
//   int TwEventSDL(event, major, minor), TwKeyPressed(key, mod), TwMouseMotion(x, y),
//   int TwMouseButton(action, button)                    0 (the bars take nothing)
//   TW_TYPE_BOOLCPP, TW_TYPE_INT32, TW_TYPE_UINT32, TW_TYPE_FLOAT, TW_TYPE_DIR3F (three floats),
//   TW_TYPE_STDSTRING, TW_TYPE_CSSTRING(n) (a char buffer of n bytes, kept terminated)
//   void TwSetBarGuard(bar, void (*guard)())             runs before any access to the bar's bound
//                                                        variables, so their owner can re-check them
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TwBar;

using TwType = int32_t;
constexpr TwType TW_TYPE_UNDEF = 0;
constexpr TwType TW_TYPE_BOOLCPP = 1;
constexpr TwType TW_TYPE_INT32 = 2;
constexpr TwType TW_TYPE_UINT32 = 3;
constexpr TwType TW_TYPE_FLOAT = 4;
constexpr TwType TW_TYPE_DIR3F = 5;
constexpr TwType TW_TYPE_STDSTRING = 6;
// Char buffers carry their size in the type: base + size.
constexpr TwType TwCsStringBase = 0x10000000;
constexpr TwType TwCsStringMax = 0x0FFFFFFF;
constexpr TwType TW_TYPE_CSSTRING(size_t size)
{
    return TwCsStringBase + static_cast<TwType>(size > static_cast<size_t>(TwCsStringMax) ? TwCsStringMax : size);
}
// Types made by TwDefineEnum start here.
constexpr TwType TwEnumTypeBase = 0x100;

enum TwGraphAPI { TW_OPENGL = 1, TW_OPENGL_CORE = 5 };
enum TwMouseAction { TW_MOUSE_RELEASED = 0, TW_MOUSE_PRESSED = 1 };
enum TwMouseButtonID { TW_MOUSE_LEFT = 1, TW_MOUSE_MIDDLE = 2, TW_MOUSE_RIGHT = 3 };

struct TwEnumVal {
    int Value;
    const char* Label;
};

using TwButtonCallback = void (*)(void* clientData);
using TwCopyStdStringToClient = void (*)(std::string& destination, const std::string& source);

int TwInit(TwGraphAPI api, void* device);
TwBar* TwNewBar(const char* name);
int TwAddVarRW(TwBar* bar, const char* name, TwType type, void* var, const char* def);
int TwAddButton(TwBar* bar, const char* name, TwButtonCallback callback, void* clientData, const char* def);
int TwDefine(const char* def);
TwType TwDefineEnum(const char* name, const TwEnumVal* values, unsigned count);
int TwRemoveAllVars(TwBar* bar);
int TwWindowSize(int width, int height);
void TwCopyStdStringToClientFunc(TwCopyStdStringToClient callback);
int TwEventSDL(const void* sdlEvent, unsigned char majorVersion, unsigned char minorVersion);
int TwKeyPressed(int key, int modifiers);
int TwMouseMotion(int mouseX, int mouseY);
int TwMouseButton(TwMouseAction action, TwMouseButtonID button);
void TwSetBarGuard(TwBar* bar, void (*guard)());

// Test hooks: read and drive the bars without any drawing or input.
namespace TwTest {

enum class EntryKind { Variable, Button };

struct Entry {
    EntryKind kind = EntryKind::Variable;
    std::string name;
    TwType type = TW_TYPE_UNDEF;
    std::string def;
    // Parsed from def.
    bool readOnly = false;
    std::string label;
    std::string group;
    std::string step;
    void* var = nullptr;
    TwButtonCallback callback = nullptr;
    void* clientData = nullptr;
};

// Forgets every bar, define, enumeration, window size and callback.
void Reset();
std::vector<std::string> BarNames();
// The bar's entries in insertion order (a copy; empty for an unknown bar).
std::vector<Entry> Entries(const char* bar);
// The occurrence-th entry of that name (0 the first), or false.
bool Find(const char* bar, const char* name, Entry& out, size_t occurrence = 0);
// Writes a value given as text into a variable: integers with range checks,
// floats (finite), bools ("true"/"false"/"1"/"0"), three floats "x y z",
// strings, char buffers (cut to fit) and enumerations by value or label.
// False for a read-only entry, a button, an unknown name or a bad text.
bool SetVar(const char* bar, const char* name, const std::string& text, size_t occurrence = 0);
// The variable's value as text (floats with 9 significant digits); false if none.
bool GetVar(const char* bar, const char* name, std::string& out, size_t occurrence = 0);
// Calls the button's callback with its client data; false when there is no such button.
bool PressButton(const char* bar, const char* name, size_t occurrence = 0);
const std::vector<std::string>& Defines();
void ClearDefines();
// The parent a define gave the bar's group, or "".
std::string GroupParent(const char* bar, const char* group);
std::vector<TwEnumVal> EnumValues(TwType type);
std::string EnumName(TwType type);
void WindowSize(int& width, int& height);
// Makes the four input calls report the event as taken (true) or not.
void SetTakeEvents(bool take);

}  // namespace TwTest
