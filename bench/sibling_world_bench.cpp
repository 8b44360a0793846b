// Times building a sibling world on the embedded server: generating N FTO lines, creating the
// databases and tables, and loading the rows.  Usage: sibling_world_bench [LINES] [FOLDER]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/Dates.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/embedded/EmbeddedServer.h"

int main(int argc, char** argv) {
    using namespace tavrine;
    using Clock = std::chrono::steady_clock;
    const std::size_t lines = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "tavrine-world-bench";
    std::filesystem::remove_all(folder);
    auto seconds = [](Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); };

    auto t0 = Clock::now();
    sibling::WorldOptions world;
    world.today = localToday();
    sibling::GeneratorOptions options;
    options.lines = lines;
    options.today = world.today;
    sibling::GeneratedFtos ftos = sibling::generateFtos(options);
    double generated = seconds(t0);

    auto t1 = Clock::now();
    auto owner = sql::embedded::openAsOwner(folder);
    sibling::createSiblingWorld(*owner, world);
    double created = seconds(t1);

    auto t2 = Clock::now();
    sibling::loadGeneratedFtos(*owner, ftos);
    double loaded = seconds(t2);

    std::printf("%zu lines in %zu FTOs: generate %.2f s, create world %.2f s, load %.2f s, total %.2f s\n", ftos.lines.size(),
                ftos.headers.size(), generated, created, loaded, seconds(t0));
    owner->close();
    std::filesystem::remove_all(folder);
    return 0;
}
