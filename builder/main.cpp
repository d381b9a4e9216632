// makezot: builds a catalog of the archives found in the directories given.
#include <string>
#include <vector>

#include "builder/run_builder.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return builder::RunBuilder(arguments);
}
