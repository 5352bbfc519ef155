// The default save, read and editor bar of scripts and components: each
// walks the type's one field description.
#include "core/Serializer.h"
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Script.h"

void Script::ShowInEditor()
{
    FieldList fields;
    DescribeFields(fields);
    ShowFields(fields);
}

void Script::Serialize(Writer& writer)
{
    FieldList fields;
    DescribeFields(fields);
    SaveFields(fields, writer);
}

void Script::Deserialize(Reader& reader)
{
    FieldList fields;
    DescribeFields(fields);
    LoadFields(fields, reader);
}

void Component::ShowInEditor()
{
    FieldList fields;
    DescribeFields(fields);
    ShowFields(fields);
}

void Component::Serialize(Writer& writer)
{
    FieldList fields;
    DescribeFields(fields);
    if (!fields.SavesAnything()) {
        return;
    }
    writer.BeginComponent(ComponentTypeName(GetType()));
    SaveFields(fields, writer);
    writer.EndBlock();
}

void Component::Deserialize(Reader& reader)
{
    FieldList fields;
    DescribeFields(fields);
    LoadFields(fields, reader);
}
