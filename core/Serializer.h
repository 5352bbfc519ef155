// Text serializer. API: Writer {Open, Close, BeginObject, BeginComponent, EndBlock,
// WriteFloat/Int/Unsigned/Bool/Text/String}; Reader {Open, ReadLine -> LineKind, ReadFloat/Int/Bool/String, AtEnd,
// IsEmpty}; TextFileCache {Find, Store, Drop, Clear}.
//
// Saved things are indented text lines, one tab per depth:
//   "{"                          opening line (first line of a file)
//   <tabs>12: {                  object header
//   <tabs>Component: "Vec3" {    component header
//   <tabs>key: value             value line (the key may be empty)
//   <tabs>}                      closing line ("}" without tabs ends the file)
// Values are matched by position; keys are never compared when reading.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

// Whole texts of files read during the run, by file name exactly as given.
// A name is read from disk once; writing it through a Writer drops the entry,
// so the next read sees what was saved.
class TextFileCache {
public:
    // The cached text of a name, or null when the name is not cached.
    static std::shared_ptr<const std::string> Find(const std::string& name);
    // Stores (or replaces) the text of a name and returns the stored text.
    static std::shared_ptr<const std::string> Store(const std::string& name, std::string text);
    static void Drop(const std::string& name);
    static void Clear();
};

// Kind of a line returned by Reader::ReadLine.
enum LineKind : int {
    ObjectHeaderLine = 0,
    ComponentHeaderLine = 1,
    ValueLine = 2,
    ClosingLine = 3,
    EndOfText = 4,
};

// Writes one file, line by line, at a current depth.
class Writer {
public:
    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Starts a save of the file: writes "{" and sets the depth to 1. A new or
    // regular file is written under a temporary name beside it (name +
    // ".saving") and replaces the old one only in Close; anything else that is
    // not a folder (a device) is written in place. False when the file cannot
    // be created, and for a folder.
    bool Open(const std::string& fileName);
    // Writes "}" without tabs, flushes and closes; the temporary file then
    // takes the name. True only when every line reached the file; on failure
    // the temporary file is removed and an old file of the name is unchanged.
    bool Close();
    bool IsOpen() const { return file.is_open(); }

    // "<id>: {" at the current depth, then one level deeper.
    void BeginObject(unsigned id);
    // "Component: \"<type>\" {" at the current depth, then one level deeper.
    void BeginComponent(const std::string& typeName);
    // One level shallower, then "}" at the new depth.
    void EndBlock();

    void WriteFloat(const std::string& key, float value);
    void WriteInt(const std::string& key, int32_t value);
    void WriteUnsigned(const std::string& key, uint32_t value);
    void WriteBool(const std::string& key, bool value);
    void WriteText(const std::string& key, const char* value);
    void WriteString(const std::string& key, const std::string& value);

    uint8_t GetDepth() const { return depth; }

    // The text form of a float as saved: %g, six significant digits.
    static std::string FormatFloat(float value);

private:
    void WriteIndent();
    void WriteValueLine(const std::string& key, const std::string& value);

    // Closes without finishing: the temporary file goes, the old one stays.
    void Discard();

    std::ofstream file;
    std::string fileName;
    std::string writtenName;  // the temporary name, or fileName when written in place
    uint8_t depth = 0;
};

// Removes the temporary files (a name + ".saving") that saves cut short, by a
// kill or a crash, left directly in a folder; other files and subfolders stay.
void RemoveUnfinishedSaves(const std::string& folder);

// Reads the text of one file from the front, line by line. Each Reader keeps
// its own position, so several may be in use at once (nested loads).
class Reader {
public:
    // Takes the text from the TextFileCache (reading the file the first time),
    // drops the first line and returns true; false when the file cannot be read.
    bool Open(const std::string& fileName);

    // Classifies the next line. Headers set first (object id or component type),
    // value lines set first (key) and second (value); closing lines and the end
    // of the text leave both untouched. Empty or tab-only lines are skipped.
    LineKind ReadLine(std::string& first, std::string& second);

    // Each consumes one line; a line that is not a value line gives 0, 0, false, "".
    // A number that is not finite (nan, inf) gives fieldDefault instead, and one
    // line naming the file and the key says so.
    float ReadFloat(float fieldDefault = 0.0f);
    int32_t ReadInt();
    bool ReadBool();
    std::string ReadString();

    // True when no line is left to read (the next ReadLine gives EndOfText).
    bool AtEnd() const;
    // True when the reader holds no text (file missing or empty).
    bool IsEmpty() const;

private:
    // Next line from pos with its tabs and line end removed, skipping empty lines.
    bool NextLine(size_t& pos, std::string& line) const;

    std::shared_ptr<const std::string> text;
    std::string fileName;
    size_t position = 0;
};

// Text-to-number conversions of the typed reads, clamped to the target range
// instead of overflowing. Exposed for the readers of counts and ids.
float ParseFloatClamped(const std::string& value);
int32_t ParseIntClamped(const std::string& value);
