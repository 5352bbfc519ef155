// Reader: classifies saved text lines and reads typed values by position.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/BoundedFile.h"
#include "core/Serializer.h"

namespace {

// Text before the first colon, less a leading double quote; the whole line
// when it has no colon.
std::string KeyOf(const std::string& line)
{
    const size_t begin = (!line.empty() && line[0] == '"') ? 1 : 0;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
        return line.substr(begin);
    }
    // "12: {" gives "12", and a line that starts with its colon gives an empty key.
    return line.substr(begin, colon - begin);
}

// The quoted type name of a component header; empty (an unknown type) when
// the quotes are missing.
std::string ComponentTypeOf(const std::string& line)
{
    // ReadLine calls this only when the key is "Component" and the line ends in "{", so a colon is
    // present.
    size_t open = line.find(':') + 1;
    if (open < line.size() && line[open] == ' ') {
        ++open;
    }
    if (open >= line.size() || line[open] != '"') {
        return "";
    }
    ++open;
    // Searching from the end finds the closing quote. In 'Component: "Vec3" {' open is 12 and
    // close is 16, so four characters are taken. With only an opening quote, close falls before
    // open and the type is empty.
    const size_t close = line.rfind('"');
    if (close == std::string::npos || close < open) {
        return "";
    }
    return line.substr(open, close - open);
}

// Everything after the first colon and the one blank that follows it.
std::string ValueOf(const std::string& line)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
        return "";
    }
    // Just one blank is dropped, so further leading blanks and later colons stay in the value.
    size_t start = colon + 1;
    if (start < line.size() && line[start] == ' ') {
        ++start;
    }
    return line.substr(start);
}

}  // namespace

float ParseFloatClamped(const std::string& value)
{
    // strtod sets errno on overflow but does not clear it on success. A stale ERANGE would make a
    // written "inf" look like an overflow.
    errno = 0;
    const double parsed = std::strtod(value.c_str(), nullptr);
    // A written "inf" stays infinite; a number too large for a float is clamped.
    if (std::isinf(parsed) && errno == ERANGE) {
        return parsed > 0.0 ? FLT_MAX : -FLT_MAX;
    }
    // 1e39 fits a double but not a float, so it is clamped before the cast, which would be
    // undefined for a value out of range.
    if (std::isfinite(parsed) && parsed > FLT_MAX) {
        return FLT_MAX;
    }
    if (std::isfinite(parsed) && parsed < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(parsed);
}

int32_t ParseIntClamped(const std::string& value)
{
    // strtoll stops at the long long limits, so even longer digit strings end up clamped below.
    // Text without a leading number gives 0, and "7.9" gives 7.
    const long long parsed = std::strtoll(value.c_str(), nullptr, 10);
    if (parsed > INT32_MAX) {
        return INT32_MAX;
    }
    if (parsed < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(parsed);
}

bool Reader::Open(const std::string& name)
{
    // Cleared before anything can fail, so a failed Open leaves an empty reader instead of the
    // previous file's text.
    text.reset();
    fileName = name;
    position = 0;

    std::shared_ptr<const std::string> cached = TextFileCache::Find(fileName);
    if (!cached) {
        std::string content;
        const DataFileRead read = ReadDataFile(fileName, content);
        if (read != DataFileRead::Ok) {
            ReportDataFileRead(fileName, read);
            return false;
        }
        cached = TextFileCache::Store(fileName, std::move(content));
    }
    // Shared ownership keeps this text alive for the reader even if the cache drops or replaces
    // its entry during the read.
    text = cached;

    std::string opening;
    // Consumes the opening line without checking it. The result is ignored, so a text with no
    // lines still opens and is then at its end.
    NextLine(position, opening);
    return true;
}

// The position is a parameter so that ReadLine can advance the reader while AtEnd scans ahead with
// a copy.
bool Reader::NextLine(size_t& pos, std::string& line) const
{
    if (!text) {
        return false;
    }
    const std::string& all = *text;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) {
            end = all.size();
        }
        size_t begin = pos;
        // Advances before the line is examined, so skipped lines make progress too. A last line
        // without a newline leaves pos at the text size, which ends the loop.
        pos = end < all.size() ? end + 1 : end;

        size_t stop = end;
        // Without this, a file with CRLF line ends would hide the "{" that ReadLine looks for in
        // the last character.
        if (stop > begin && all[stop - 1] == '\r') {
            --stop;
        }
        while (begin < stop && all[begin] == '\t') {
            ++begin;
        }
        // A returned line has at least one character; ReadLine relies on that when it calls
        // line.back() and line[0].
        if (begin < stop) {
            line.assign(all, begin, stop - begin);
            return true;
        }
        // Empty and tab-only lines carry nothing.
    }
    return false;
}

LineKind Reader::ReadLine(std::string& first, std::string& second)
{
    std::string line;
    if (!NextLine(position, line)) {
        return EndOfText;
    }
    // Headers are recognised by their last character: 'Component: "Vec3" {' sets first to Vec3,
    // and "12: {" sets it to 12.
    if (line.back() == '{') {
        const std::string key = KeyOf(line);
        if (key == "Component") {
            first = ComponentTypeOf(line);
            return ComponentHeaderLine;
        }
        first = key;
        return ObjectHeaderLine;
    }
    if (line[0] == '}') {
        return ClosingLine;
    }
    first = KeyOf(line);
    second = ValueOf(line);
    return ValueLine;
}

float Reader::ReadFloat(float fieldDefault)
{
    std::string key;
    std::string value;
    if (ReadLine(key, value) != ValueLine) {
        return 0.0f;
    }
    const float parsed = ParseFloatClamped(value);
    if (!std::isfinite(parsed)) {
        // Callers may pass a field's current value as the default, and that can itself be nan or
        // inf; 0 is used then.
        const float replacement = std::isfinite(fieldDefault) ? fieldDefault : 0.0f;
        std::printf("%s: \"%s\" is not a finite number; %s used\n", fileName.c_str(), key.c_str(),
                    Writer::FormatFloat(replacement).c_str());
        std::fflush(stdout);
        return replacement;
    }
    return parsed;
}

int32_t Reader::ReadInt()
{
    std::string key;
    std::string value;
    if (ReadLine(key, value) != ValueLine) {
        return 0;
    }
    return ParseIntClamped(value);
}

bool Reader::ReadBool()
{
    std::string key;
    std::string value;
    if (ReadLine(key, value) != ValueLine) {
        return false;
    }
    // The first letter decides, so "true" and "T" are true while "1" and an empty value are false.
    return !value.empty() && (value[0] == 't' || value[0] == 'T');
}

std::string Reader::ReadString()
{
    std::string key;
    std::string value;
    if (ReadLine(key, value) != ValueLine) {
        return "";
    }
    return value;
}

bool Reader::AtEnd() const
{
    // Scanning with a copy leaves the next line unread. Trailing blank lines are skipped, so they
    // count as the end.
    size_t pos = position;
    std::string line;
    return !NextLine(pos, line);
}

bool Reader::IsEmpty() const
{
    // Looks at the whole text, not the position: after Open on a file holding just "{", AtEnd is
    // true but this is false.
    return !text || text->empty();
}
