// Writer: saves indented text lines, one tab per depth.
#include <cstdio>

#include "core/Serializer.h"

Writer::~Writer()
{
    if (file.is_open()) {
        file.close();
        TextFileCache::Drop(fileName);
    }
}

bool Writer::Open(const std::string& name)
{
    if (file.is_open()) {
        file.close();
        TextFileCache::Drop(fileName);
    }
    file.open(name, std::ios::out | std::ios::trunc);
    if (!file.is_open()) {
        return false;
    }
    fileName = name;
    // The old text of this name is stale from now on.
    TextFileCache::Drop(fileName);
    file << "{\n";
    depth = 1;
    return true;
}

void Writer::Close()
{
    if (!file.is_open()) {
        return;
    }
    file << "}\n";
    file.close();
    // A reader may have cached a half-written text meanwhile.
    TextFileCache::Drop(fileName);
    depth = 0;
}

void Writer::WriteIndent()
{
    for (uint8_t n = 0; n < depth; ++n) {
        file << '\t';
    }
}

void Writer::BeginObject(unsigned id)
{
    WriteIndent();
    file << id << ": {\n";
    ++depth;
}

void Writer::BeginComponent(const std::string& typeName)
{
    WriteIndent();
    file << "Component: \"" << typeName << "\" {\n";
    ++depth;
}

void Writer::EndBlock()
{
    if (depth > 0) {
        --depth;
    }
    WriteIndent();
    file << "}\n";
}

void Writer::WriteValueLine(const std::string& key, const std::string& value)
{
    WriteIndent();
    file << key << ": " << value << '\n';
}

std::string Writer::FormatFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void Writer::WriteFloat(const std::string& key, float value)
{
    WriteValueLine(key, FormatFloat(value));
}

void Writer::WriteInt(const std::string& key, int32_t value)
{
    WriteValueLine(key, std::to_string(value));
}

void Writer::WriteUnsigned(const std::string& key, uint32_t value)
{
    WriteValueLine(key, std::to_string(value));
}

void Writer::WriteBool(const std::string& key, bool value)
{
    WriteValueLine(key, value ? "true" : "false");
}

void Writer::WriteText(const std::string& key, const char* value)
{
    WriteValueLine(key, value ? value : "");
}

void Writer::WriteString(const std::string& key, const std::string& value)
{
    WriteValueLine(key, value);
}
