// The reliability tests' own entry: GoogleTest's flags, plus
//   --kills N           how many times the kill test kills each store (default 50; 500 for a long run)
//   --naive-store FILE  not a test: be the naive store the kill test kills beside the game
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "reliability.hpp"

namespace reliability {

namespace {
Settings g_settings;
}

const Settings& settings() { return g_settings; }

void runNaiveStore(const std::string& file) {
    // What a game without a database might do: truncate the file and write the values anew, a
    // line each, in place. A kill between the truncation and the last line loses the progress.
    for (long counter = 1;; ++counter) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(1);
        std::string line = "{\n";
        if (::write(fd, line.data(), line.size()) < 0) _exit(1);
        for (int key = 0; key < 40; ++key) {
            line = "  \"Counter" + std::to_string(key) + "\": " + std::to_string(counter) + (key < 39 ? ",\n" : "\n");
            if (::write(fd, line.data(), line.size()) < 0) _exit(1);
        }
        line = "}\n";
        if (::write(fd, line.data(), line.size()) < 0) _exit(1);
        ::close(fd);
    }
}

}  // namespace reliability

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    reliability::g_settings.self = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--naive-store" && i + 1 < argc) reliability::runNaiveStore(argv[i + 1]);
        if (arg == "--kills" && i + 1 < argc) {
            reliability::g_settings.kills = std::atoi(argv[++i]);
        } else if (arg.rfind("--kills=", 0) == 0) {
            reliability::g_settings.kills = std::atoi(arg.c_str() + 8);
        } else {
            std::cerr << "reliability_tests: unknown argument " << arg << " (--kills N, or GoogleTest's flags)\n";
            return 2;
        }
        if (reliability::g_settings.kills < 1) {
            std::cerr << "reliability_tests: --kills takes a number of 1 or more\n";
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
