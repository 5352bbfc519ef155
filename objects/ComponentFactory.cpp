// Component creation by type name.
#include "objects/ComponentFactory.h"

namespace {

// Maps component type names to the functions that create them. Registration fills one
// function-local map, which is built on first use, so static initialisers elsewhere may register
// in any order; a ComponentFactory then looks names up and creates from them.
std::map<std::string, ComponentCreator>& RegisteredCreators()
{
    static std::map<std::string, ComponentCreator> creators;
    return creators;
}

}  // namespace

void RegisterComponentCreator(const std::string& name, ComponentCreator creator)
{
    // A second registration under the same name replaces the first.
    RegisteredCreators()[name] = creator;
}

void RegisterComponentCreator(ComponentType type, ComponentCreator creator)
{
    RegisterComponentCreator(ComponentTypeName(type), creator);
}

ComponentFactory::ComponentFactory() : creators_(RegisteredCreators())
{}

ComponentCreator ComponentFactory::Find(const std::string& name) const
{
    const auto found = creators_.find(name);
    // An unknown name gives null here, and Create passes that on instead of calling it.
    return found == creators_.end() ? nullptr : found->second;
}

Component* ComponentFactory::Create(const std::string& name) const
{
    ComponentCreator creator = Find(name);
    return creator == nullptr ? nullptr : creator();
}

std::vector<std::string> ComponentFactory::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : creators_) {
        names.push_back(entry.first);
    }
    return names;
}
