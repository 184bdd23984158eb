#pragma once
// A subcommand of tessora-bench. Each lives in its own file and registers itself with
// `static BenchCommand name("word", "usage", run);` Results go to standard output.
#include <functional>
#include <string>
#include <vector>

struct BenchCommand {
    using Run = std::function<int(const std::vector<std::string>& args)>;
    BenchCommand(std::string word, std::string usage, Run run);
    std::string word;
    std::string usage;
    Run run;
};
