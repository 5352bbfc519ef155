// The in-memory bar model behind the editor's bar calls, and its test hooks.
#include "editor/TweakBar.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

// Keeps bars of variables and buttons in memory, without drawing them, and lets tests list, read,
// change and press their entries by name. One process-wide model holds the bars, the log of
// definitions, the enumerations and the window size. Adding a variable parses its definition
// string and stores a pointer to the caller's value, so that value must outlive the entry. A
// lookup runs the bar's guard first and then scans the entries, after which SetValue or GetValue
// converts between text and the pointed-to value by type.
struct TwBar {
    std::string name;
    // Kept in the order of adding. Names may repeat, which is why lookups take an occurrence
    // number.
    std::vector<TwTest::Entry> entries;
    // group -> parent group, from defines.
    std::map<std::string, std::string> parents;
    void (*guard)() = nullptr;
};

namespace {

// values[i] and labels[i] belong together; TwDefineEnum appends to both in step.
struct EnumType {
    std::string name;
    std::vector<int> values;
    std::vector<std::string> labels;
};

struct Model {
    // Held by pointer so that the TwBar addresses handed out stay valid as the list grows.
    std::vector<std::unique_ptr<TwBar>> bars;
    std::vector<std::string> defines;
    std::vector<EnumType> enums;
    TwCopyStdStringToClient copyString = nullptr;
    int windowWidth = 0;
    int windowHeight = 0;
    bool takeEvents = false;
};

Model& TheModel()
{
    static Model model;
    return model;
}

TwBar* FindBar(const std::string& name)
{
    for (const auto& bar : TheModel().bars) {
        if (bar->name == name)
            return bar.get();
    }
    return nullptr;
}

// The text after "key=" in a definition: quoted up to the closing quote, else
// up to the next blank. False when the key is absent.
bool DefValue(const std::string& def, const std::string& key, std::string& out)
{
    // In "step=0.1 group='A b'" the key "group" is found at 9, after a blank, and yields "A b"
    // without its quotes, while "step" yields "0.1". An unclosed quote takes the rest of the text.
    // When the key is absent, out keeps its old value.
    size_t at = 0;
    while ((at = def.find(key + "=", at)) != std::string::npos) {
        // A whole word only: "label=" must not match inside "xlabel=".
        if (at == 0 || def[at - 1] == ' ') {
            size_t start = at + key.size() + 1;
            if (start < def.size() && def[start] == '\'') {
                const size_t end = def.find('\'', start + 1);
                out = def.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            } else {
                const size_t end = def.find(' ', start);
                out = def.substr(start, end == std::string::npos ? std::string::npos : end - start);
            }
            return true;
        }
        // Moves past the rejected match so that the next search cannot find it again.
        at += key.size();
    }
    return false;
}

// Enumeration types are numbered upward from TwEnumTypeBase in order of definition, so the offset
// is the index. The pointer leads into the model's list and holds until that list changes.
const EnumType* FindEnum(TwType type)
{
    const size_t index = static_cast<size_t>(type - TwEnumTypeBase);
    if (type < TwEnumTypeBase || index >= TheModel().enums.size())
        return nullptr;
    return &TheModel().enums[index];
}

// A character buffer's type is TwCsStringBase plus its size in bytes, terminator included. Size
// zero is excluded, which keeps the size - 1 in SetValue from wrapping.
bool IsCsString(TwType type)
{
    return type > TwCsStringBase && type <= TwCsStringBase + TwCsStringMax;
}

bool KnownType(TwType type)
{
    return (type >= TW_TYPE_BOOLCPP && type <= TW_TYPE_STDSTRING) || IsCsString(type) || FindEnum(type) != nullptr;
}

// Occurrences count from 0, so 1 means the second entry of that name. The result points into the
// bar's list and must not be used once entries are added or removed.
TwTest::Entry* FindEntry(const char* barName, const char* name, size_t occurrence)
{
    TwBar* bar = barName != nullptr ? FindBar(barName) : nullptr;
    if (bar == nullptr || name == nullptr)
        return nullptr;
    // Must run before the scan: a guard may refill the bar, which would leave a pointer found
    // earlier dangling.
    if (bar->guard != nullptr)
        bar->guard();
    for (TwTest::Entry& entry : bar->entries) {
        if (entry.name == name) {
            if (occurrence == 0)
                return &entry;
            --occurrence;
        }
    }
    return nullptr;
}

bool ParseInteger(const std::string& text, long long low, long long high, long long& out)
{
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be used up: "12x" stops at the x and fails. The range test makes the
    // callers' narrowing casts lossless; 4294967296, for one, is refused for a uint32_t.
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Refuses NaN and infinity, and with them a number too large for a float, which strtof turns
    // into infinity.
    if (*end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

std::string FormatFloat(float value)
{
    // Nine significant digits are enough to read the same float back; 0.1f becomes "0.100000001".
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

bool SetEnum(const EnumType& type, const std::string& text, int32_t* var)
{
    long long value = 0;
    // Text that parses as a number is compared with the values, other text with the labels.
    // Without a match the variable keeps its value.
    const bool numeric = ParseInteger(text, INT_MIN, INT_MAX, value);
    for (size_t i = 0; i < type.values.size(); ++i) {
        if ((numeric && type.values[i] == value) || (!numeric && type.labels[i] == text)) {
            *var = type.values[i];
            return true;
        }
    }
    return false;
}

bool SetDir3f(const std::string& text, float* xyz)
{
    std::istringstream in(text);
    std::string parts[3];
    std::string extra;
    // Exactly three parts are wanted: "1 2" and "1 2 3 4" both fail.
    if (!(in >> parts[0] >> parts[1] >> parts[2]) || (in >> extra))
        return false;
    // Parsed into a local array first, so a bad third part cannot leave the vector half changed.
    float values[3];
    for (int i = 0; i < 3; ++i) {
        if (!ParseFloat(parts[i], values[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        xyz[i] = values[i];
    return true;
}

// Converts the text by the entry's type and writes through its pointer; on false the variable is
// unchanged. SetVar has already turned away buttons and read-only entries.
bool SetValue(const TwTest::Entry& entry, const std::string& text)
{
    long long integer = 0;
    switch (entry.type) {
    case TW_TYPE_BOOLCPP:
        if (text != "true" && text != "false" && text != "1" && text != "0")
            return false;
        *static_cast<bool*>(entry.var) = text == "true" || text == "1";
        return true;
    case TW_TYPE_INT32:
        if (!ParseInteger(text, INT32_MIN, INT32_MAX, integer))
            return false;
        *static_cast<int32_t*>(entry.var) = static_cast<int32_t>(integer);
        return true;
    case TW_TYPE_UINT32:
        // The sign test also turns away "-0", which the range alone would let through.
        if (text.empty() || text[0] == '-' || !ParseInteger(text, 0, UINT32_MAX, integer))
            return false;
        *static_cast<uint32_t*>(entry.var) = static_cast<uint32_t>(integer);
        return true;
    case TW_TYPE_FLOAT:
        return ParseFloat(text, *static_cast<float*>(entry.var));
    case TW_TYPE_DIR3F:
        return SetDir3f(text, static_cast<float*>(entry.var));
    case TW_TYPE_STDSTRING: {
        std::string& target = *static_cast<std::string*>(entry.var);
        if (TheModel().copyString != nullptr)
            TheModel().copyString(target, text);
        else
            target = text;
        return true;
    }
    default:
        break;
    }
    if (IsCsString(entry.type)) {
        const size_t size = static_cast<size_t>(entry.type - TwCsStringBase);
        // Longer text is cut to leave room for the terminator: a field of 500 bytes takes at most
        // 499 characters.
        const size_t length = std::min(text.size(), size - 1);
        char* buffer = static_cast<char*>(entry.var);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
        return true;
    }
    if (const EnumType* type = FindEnum(entry.type))
        return SetEnum(*type, text, static_cast<int32_t*>(entry.var));
    return false;
}

std::string GetValue(const TwTest::Entry& entry)
{
    switch (entry.type) {
    case TW_TYPE_BOOLCPP:
        return *static_cast<const bool*>(entry.var) ? "true" : "false";
    case TW_TYPE_INT32:
        return std::to_string(*static_cast<const int32_t*>(entry.var));
    case TW_TYPE_UINT32:
        return std::to_string(*static_cast<const uint32_t*>(entry.var));
    case TW_TYPE_FLOAT:
        return FormatFloat(*static_cast<const float*>(entry.var));
    case TW_TYPE_DIR3F: {
        const float* xyz = static_cast<const float*>(entry.var);
        return FormatFloat(xyz[0]) + " " + FormatFloat(xyz[1]) + " " + FormatFloat(xyz[2]);
    }
    case TW_TYPE_STDSTRING:
        return *static_cast<const std::string*>(entry.var);
    default:
        break;
    }
    if (IsCsString(entry.type)) {
        const size_t size = static_cast<size_t>(entry.type - TwCsStringBase);
        const char* buffer = static_cast<const char*>(entry.var);
        return std::string(buffer, strnlen(buffer, size));
    }
    // What remains is an enumeration, since TwAddVarRW admits known types only. It is given as its
    // number, not its label.
    return std::to_string(*static_cast<const int32_t*>(entry.var));
}

// "bar/group group='parent'" records the nesting; other defines are only logged.
void ApplyGroupDefine(const std::string& def)
{
    // In "bar/Box group='Top'" the slash is at 3 and the blank at 7, so the group is "Box" and its
    // parent "Top". The tail given to DefValue starts with that blank, which its whole-word test
    // accepts. A define for a bar that does not exist yet records no parent.
    const size_t slash = def.find('/');
    const size_t blank = def.find(' ', slash == std::string::npos ? 0 : slash);
    std::string parent;
    if (slash == std::string::npos || blank == std::string::npos || !DefValue(def.substr(blank), "group", parent))
        return;
    TwBar* bar = FindBar(def.substr(0, slash));
    if (bar != nullptr)
        bar->parents[def.substr(slash + 1, blank - slash - 1)] = parent;
}

}  // namespace

int TwInit(TwGraphAPI api, void* device)
{
    (void)api;
    (void)device;
    return 1;
}

TwBar* TwNewBar(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // Asking for an existing name returns that bar with its entries intact, so names stay unique.
    if (TwBar* bar = FindBar(name))
        return bar;
    auto bar = std::make_unique<TwBar>();
    bar->name = name;
    TheModel().bars.push_back(std::move(bar));
    return TheModel().bars.back().get();
}

int TwAddVarRW(TwBar* bar, const char* name, TwType type, void* var, const char* def)
{
    if (bar == nullptr || name == nullptr || var == nullptr || !KnownType(type))
        return 0;
    TwTest::Entry entry;
    entry.name = name;
    entry.type = type;
    entry.def = def != nullptr ? def : "";
    std::string readOnly;
    // Only the exact value "true" makes an entry read-only; SetVar then refuses to change it.
    entry.readOnly = DefValue(entry.def, "readonly", readOnly) && readOnly == "true";
    DefValue(entry.def, "label", entry.label);
    DefValue(entry.def, "group", entry.group);
    DefValue(entry.def, "step", entry.step);
    entry.var = var;
    bar->entries.push_back(std::move(entry));
    return 1;
}

int TwAddButton(TwBar* bar, const char* name, TwButtonCallback callback, void* clientData, const char* def)
{
    if (bar == nullptr || name == nullptr)
        return 0;
    // A null callback is accepted: PressButton then calls nothing but still returns true.
    TwTest::Entry entry;
    entry.kind = TwTest::EntryKind::Button;
    entry.name = name;
    entry.def = def != nullptr ? def : "";
    DefValue(entry.def, "label", entry.label);
    DefValue(entry.def, "group", entry.group);
    entry.callback = callback;
    entry.clientData = clientData;
    bar->entries.push_back(std::move(entry));
    return 1;
}

int TwDefine(const char* def)
{
    if (def == nullptr)
        return 0;
    // Logged whether or not it names a group, so a result of 1 says only that the text was not
    // null.
    TheModel().defines.emplace_back(def);
    ApplyGroupDefine(def);
    return 1;
}

TwType TwDefineEnum(const char* name, const TwEnumVal* values, unsigned count)
{
    EnumType type;
    type.name = name != nullptr ? name : "";
    for (unsigned i = 0; values != nullptr && i < count; ++i) {
        type.values.push_back(values[i].Value);
        type.labels.emplace_back(values[i].Label != nullptr ? values[i].Label : "");
    }
    TheModel().enums.push_back(std::move(type));
    // The third enumeration, for example, gets TwEnumTypeBase + 2. A repeated name makes a further
    // type and does not replace the first.
    return TwEnumTypeBase + static_cast<TwType>(TheModel().enums.size() - 1);
}

// The bar itself, its name and its guard remain, so it can be filled again through the same
// pointer.
int TwRemoveAllVars(TwBar* bar)
{
    if (bar == nullptr)
        return 0;
    // PressButton holds its own copy of the callback, so this may run inside it.
    bar->entries.clear();
    bar->parents.clear();
    return 1;
}

int TwWindowSize(int width, int height)
{
    TheModel().windowWidth = width;
    TheModel().windowHeight = height;
    return 1;
}

// Passing null brings back plain assignment in SetValue.
void TwCopyStdStringToClientFunc(TwCopyStdStringToClient callback)
{
    TheModel().copyString = callback;
}

// The answer comes from the switch that SetTakeEvents controls, as it does for the key, motion and
// mouse button calls below; the arguments play no part.
int TwEventSDL(const void* sdlEvent, unsigned char majorVersion, unsigned char minorVersion)
{
    (void)sdlEvent;
    (void)majorVersion;
    (void)minorVersion;
    return TheModel().takeEvents ? 1 : 0;
}

int TwKeyPressed(int key, int modifiers)
{
    (void)key;
    (void)modifiers;
    return TheModel().takeEvents ? 1 : 0;
}

int TwMouseMotion(int mouseX, int mouseY)
{
    (void)mouseX;
    (void)mouseY;
    return TheModel().takeEvents ? 1 : 0;
}

int TwMouseButton(TwMouseAction action, TwMouseButtonID button)
{
    (void)action;
    (void)button;
    return TheModel().takeEvents ? 1 : 0;
}

// The guard runs at the start of Entries and of each lookup through FindEntry; null removes it.
void TwSetBarGuard(TwBar* bar, void (*guard)())
{
    if (bar != nullptr)
        bar->guard = guard;
}

namespace TwTest {

// Destroys the bars, so TwBar pointers from before must not be used again, and enumeration types
// are numbered from the base anew.
void Reset()
{
    TheModel() = Model{};
}

std::vector<std::string> BarNames()
{
    std::vector<std::string> names;
    for (const auto& bar : TheModel().bars)
        names.push_back(bar->name);
    return names;
}

// Returns a copy made after the guard has run, so the list survives a refill of the bar. The var
// pointers in it still lead to the callers' own variables.
std::vector<Entry> Entries(const char* barName)
{
    TwBar* bar = barName != nullptr ? FindBar(barName) : nullptr;
    if (bar == nullptr)
        return {};
    if (bar->guard != nullptr)
        bar->guard();
    return bar->entries;
}

bool Find(const char* bar, const char* name, Entry& out, size_t occurrence)
{
    const Entry* entry = FindEntry(bar, name, occurrence);
    if (entry == nullptr)
        return false;
    out = *entry;
    return true;
}

bool SetVar(const char* bar, const char* name, const std::string& text, size_t occurrence)
{
    const Entry* entry = FindEntry(bar, name, occurrence);
    if (entry == nullptr || entry->kind != EntryKind::Variable || entry->readOnly)
        return false;
    return SetValue(*entry, text);
}

bool GetVar(const char* bar, const char* name, std::string& out, size_t occurrence)
{
    const Entry* entry = FindEntry(bar, name, occurrence);
    if (entry == nullptr || entry->kind != EntryKind::Variable)
        return false;
    out = GetValue(*entry);
    return true;
}

bool PressButton(const char* bar, const char* name, size_t occurrence)
{
    const Entry* entry = FindEntry(bar, name, occurrence);
    if (entry == nullptr || entry->kind != EntryKind::Button)
        return false;
    // Copied first: the callback may empty this very bar.
    const TwButtonCallback callback = entry->callback;
    void* const clientData = entry->clientData;
    if (callback != nullptr)
        callback(clientData);
    return true;
}

const std::vector<std::string>& Defines()
{
    return TheModel().defines;
}

void ClearDefines()
{
    TheModel().defines.clear();
}

// An unknown bar and a group without a recorded parent both give an empty string.
std::string GroupParent(const char* barName, const char* group)
{
    TwBar* bar = barName != nullptr ? FindBar(barName) : nullptr;
    if (bar == nullptr || group == nullptr)
        return "";
    const auto found = bar->parents.find(group);
    return found == bar->parents.end() ? "" : found->second;
}

// The label pointers lead into the model's own strings and must not be used after Reset.
std::vector<TwEnumVal> EnumValues(TwType type)
{
    std::vector<TwEnumVal> values;
    if (const EnumType* found = FindEnum(type)) {
        for (size_t i = 0; i < found->values.size(); ++i)
            values.push_back(TwEnumVal{found->values[i], found->labels[i].c_str()});
    }
    return values;
}

std::string EnumName(TwType type)
{
    const EnumType* found = FindEnum(type);
    return found != nullptr ? found->name : "";
}

void WindowSize(int& width, int& height)
{
    width = TheModel().windowWidth;
    height = TheModel().windowHeight;
}

void SetTakeEvents(bool take)
{
    TheModel().takeEvents = take;
}

}  // namespace TwTest
