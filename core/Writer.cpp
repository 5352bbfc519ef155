// Writer: saves indented text lines, one tab per depth.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Serializer.h"

// Saves nested text so that a regular file is replaced only after the whole new text was written
// beside it. Open chooses the file to write and starts the outer block, the Begin, End and Write
// calls add lines indented by the shared depth, and Close ends the block and renames the result to
// the target name. Destroying or reopening a Writer before Close throws the unfinished text away.
// Open, Close and Discard also drop the cached text of that name.
Writer::~Writer()
{
    Discard();
}

void Writer::Discard()
{
    if (!file.is_open()) {
        return;
    }
    file.close();
    // Equal names mean the target is written in place, where this removal would delete the target
    // itself.
    if (writtenName != fileName) {
        std::remove(writtenName.c_str());
    }
    TextFileCache::Drop(fileName);
    depth = 0;
}

bool Writer::Open(const std::string& name)
{
    Discard();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (std::filesystem::is_directory(status)) {
        return false;
    }
    // Only a regular file is replaced by renaming: a device keeps its node.
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    writtenName = inPlace ? name : name + ".saving";
    file.open(writtenName, std::ios::out | std::ios::trunc);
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

bool Writer::Close()
{
    if (!file.is_open()) {
        return false;
    }
    file << "}\n";
    file.flush();
    // Checked after the flush, so text that was still buffered counts; the close can fail as well
    // and is checked next.
    bool written = file.good();
    file.close();
    written = written && !file.fail();
    if (writtenName != fileName) {
        if (written) {
            written = std::rename(writtenName.c_str(), fileName.c_str()) == 0;
        }
        if (!written) {
            std::remove(writtenName.c_str());
        }
    }
    // A reader may have cached a half-written text meanwhile.
    TextFileCache::Drop(fileName);
    depth = 0;
    return written;
}

void RemoveUnfinishedSaves(const std::string& folder)
{
    static const std::string suffix = ".saving";
    std::error_code error;
    std::vector<std::filesystem::path> unfinished;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A file named just ".saving" has no target name before the suffix and is left alone.
        const bool temporary = name.size() > suffix.size() && name.ends_with(suffix);
        if (temporary && entry.symlink_status(error).type() == std::filesystem::file_type::regular) {
            unfinished.push_back(entry.path());
        }
    }
    // Removed only after the walk, since deleting entries while a directory iterator runs may
    // change what it visits.
    for (const std::filesystem::path& path : unfinished) {
        std::filesystem::remove(path, error);
    }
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
    // Lowering depth first lines the brace up with its opening line: a component opened at depth 1
    // raises it to 2, and its end is written at 1 again.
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
    // Six significant digits are kept: 0.1f is saved as 0.1 and 1234567 as 1.23457e+06.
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
