#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.
#include <cstddef>
#include <string>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    // root + "/" + relative
    std::string path(const std::string& relative) const;

    // Each creates missing parent folders and returns the absolute path.
    std::string dir(const std::string& relative) const;
    std::string file(const std::string& relative, const std::string& content = "") const;
    std::string fileOfSize(const std::string& relative, std::size_t bytes, char fill = 'x') const;
    std::string symlink(const std::string& relative, const std::string& target) const;

private:
    std::string root_;
};
