// Sound bank manifests: a line-based text format of buses, events and strings.
#include "audio/SoundBankFile.h"

#include "core/BoundedFile.h"

#include <cmath>
#include <sstream>

namespace sound {
namespace {

// Turns a manifest into lists of buses, events and strings. ReadBankFile fetches the text,
// ParseBankText takes it line by line, and ReadEventFields reads and range-checks one event.
// Results gather in a local BankContents that reaches the caller only after the last line, so one
// bad line rejects the whole bank and leaves the output untouched.
bool ReadEventFields(std::istringstream& line, BankEventEntry* entry)
{
    int loop = 0;
    // Fields are split at whitespace, so a path or file name cannot contain a space.
    if (!(line >> entry->path >> entry->sampleFile >> loop >> entry->loopStart >> entry->fadeOut >> entry->volume >>
          entry->bus >> entry->cap)) {
        return false;
    }
    entry->loop = loop != 0;
    const bool finite =
        std::isfinite(entry->loopStart) && std::isfinite(entry->fadeOut) && std::isfinite(entry->volume);
    return (loop == 0 || loop == 1) && finite && entry->loopStart >= 0.0f && entry->fadeOut >= 0.0f &&
           entry->volume >= 0.0f && entry->cap >= 1;
}

}  // namespace

Result ParseBankText(const std::string& text, BankContents* out)
{
    BankContents contents;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        std::istringstream line(raw);
        std::string keyword;
        // Leading spaces are skipped, so an indented '#' also starts a comment.
        if (!(line >> keyword) || keyword[0] == '#') {
            continue;
        }
        std::string rest;
        if (keyword == "bus" || keyword == "string") {
            std::string path;
            if (!(line >> path)) {
                return Result::FileBad;
            }
            (keyword == "bus" ? contents.buses : contents.strings).push_back(path);
        } else if (keyword == "event") {
            BankEventEntry entry;
            if (!ReadEventFields(line, &entry)) {
                return Result::FileBad;
            }
            contents.events.push_back(entry);
        } else {
            return Result::FileBad;
        }
        // Leftover words are an error: "bus bus:/My Bus" stores "bus:/My", finds "Bus" and gives
        // FileBad.
        if (line >> rest) {
            return Result::FileBad;
        }
    }
    *out = std::move(contents);
    return Result::Ok;
}

Result ReadBankFile(const std::string& path, BankContents* out)
{
    std::string text;
    const DataFileRead read = ReadDataFile(path, text);
    if (read == DataFileRead::Missing) {
        return Result::FileNotFound;
    }
    if (read != DataFileRead::Ok) {
        // Only failures other than a missing file are reported here.
        ReportDataFileRead(path, read);
        return Result::FileBad;
    }
    return ParseBankText(text, out);
}

}  // namespace sound
