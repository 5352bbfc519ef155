// Temporary directories and raw file access for tests.
#include "support/TempDirHelper.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

TestTempDir::TestTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brinewhirl-test-XXXXXX").string();
    // mkdtemp needs a writable, null-terminated buffer, hence the copy and the added zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // On failure path stays empty, which the destructor takes as nothing to remove.
    if (mkdtemp(buffer.data()) != nullptr) {
        path = buffer.data();
    }
}

TestTempDir::~TestTempDir()
{
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

std::string ReadTestFile(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteTestFile(const std::string& fileName, const std::string& content)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << content;
}

std::string WithoutObjectIds(const std::string& text)
{
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        // Index of the first character after the leading tabs.
        const size_t digits = line.find_first_not_of('\t');
        const size_t colon = line.find(": {");
        // A header is tabs, digits, then ": {" ending the line. In "\t12: {" digits is 1, colon is
        // 3 and 3 + 3 equals the length 6, so it becomes "\t#: {"; a name before the colon fails
        // the digit test.
        const bool header = digits != std::string::npos && colon != std::string::npos && colon > digits &&
                            colon + 3 == line.size() && line.find_first_not_of("0123456789", digits) == colon;
        result += header ? line.substr(0, digits) + "#: {" : line;
        // Text without a final newline gains one here.
        result += '\n';
    }
    return result;
}
