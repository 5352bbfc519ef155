// A private temporary directory per test, removed afterwards.
#pragma once

#include <string>

class TestTempDir {
public:
    TestTempDir();
    ~TestTempDir();
    TestTempDir(const TestTempDir&) = delete;
    TestTempDir& operator=(const TestTempDir&) = delete;

    const std::string& Path() const { return path; }
    // Path of a file inside the directory.
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

// Whole content of a file, or "" when it cannot be read.
std::string ReadTestFile(const std::string& fileName);
// Replaces a file's content directly on disk (bypassing Writer).
void WriteTestFile(const std::string& fileName, const std::string& content);
// A level text with every object header's id replaced by "#": ids in level
// files are ignored when reading and given afresh by every load.
std::string WithoutObjectIds(const std::string& text);
