// The run-wide cache of file texts read by Readers.
#include <map>
#include <mutex>

#include "core/Serializer.h"

namespace {

// Shares file texts across threads: one map from file name to text, with one mutex that Find,
// Store, Drop and Clear each hold while they touch the map. The texts are constant and held by
// shared pointers, so one handed out earlier stays valid after Drop or Clear removes its entry.
struct CacheState {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const std::string>> texts;
};

// Built on first use, so loads from other globals' constructors find it ready.
CacheState& State()
{
    static CacheState state;
    return state;
}

}  // namespace

std::shared_ptr<const std::string> TextFileCache::Find(const std::string& name)
{
    CacheState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    auto found = state.texts.find(name);
    if (found == state.texts.end()) {
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<const std::string> TextFileCache::Store(const std::string& name, std::string text)
{
    auto stored = std::make_shared<const std::string>(std::move(text));
    CacheState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // An earlier text of this name is replaced in the map only; whoever holds it keeps the old
    // text.
    state.texts[name] = stored;
    return stored;
}

void TextFileCache::Drop(const std::string& name)
{
    CacheState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.texts.erase(name);
}

void TextFileCache::Clear()
{
    CacheState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.texts.clear();
}
