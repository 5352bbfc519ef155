// The default save, read and editor bar of scripts and components: each
// walks the type's one field description.
#include "core/Serializer.h"
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Script.h"

void Script::ShowInEditor()
{
    ShowFields(DescribedFields(*this));
}

void Script::Serialize(Writer& writer)
{
    SaveFields(DescribedFields(*this), writer);
}

void Script::Deserialize(Reader& reader)
{
    LoadFields(DescribedFields(*this), reader);
}

void Component::ShowInEditor()
{
    ShowFields(DescribedFields(*this));
}

void Component::Serialize(Writer& writer)
{
    const FieldList fields = DescribedFields(*this);
    if (!fields.SavesAnything()) {
        return;
    }
    writer.BeginComponent(ComponentTypeName(GetType()));
    SaveFields(fields, writer);
    writer.EndBlock();
}

void Component::Deserialize(Reader& reader)
{
    LoadFields(DescribedFields(*this), reader);
}
