// Writes the game's run directory: course, models, textures and music, all made here from
// fixed seeds, so every build produces the same bytes.
//
// Usage: hover_datagen <run directory>

#include "tools/datagen/BlockFont.h"
#include "tools/datagen/CourseLayout.h"
#include "tools/datagen/CourseModels.h"
#include "tools/datagen/CraftModel.h"
#include "tools/datagen/FbxWriter.h"
#include "tools/datagen/Mp3Encoder.h"
#include "tools/datagen/MusicSynth.h"
#include "tools/datagen/SkyPainter.h"
#include "tools/datagen/TexturePainter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace datagen;

namespace {

// Sums the triangle counts of one model's meshes; an empty list gives 0.
size_t triangles(const std::vector<Mesh>& meshes)
{
    size_t n = 0;
    for (const Mesh& m : meshes)
        n += m.triangleCount();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 marks wrong usage; 1 marks a failure to create or write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <run directory>\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path root = argv[1];
    // The directory calls report through ec rather than by throwing.
    std::error_code ec;
    std::filesystem::create_directories(root / "data", ec);
    std::filesystem::create_directories(root / "Models", ec);
    if (ec) {
        std::fprintf(stderr, "datagen: cannot create %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }
    // at joins a name to the run directory; the names may carry a subdirectory, as the model paths
    // do.
    auto at = [&](const char* name) { return (root / name).string(); };

    // The music takes longest; it runs beside the rest.
    bool musicOk = false;
    double synthSeconds = 0.0, musicSeconds = 0.0;
    // The thread writes musicOk, synthSeconds and musicSeconds; main reads them only after join
    // below.
    std::thread music([&] {
        MusicSynth::Stereo pcm = MusicSynth::render();
        // Measured from the program start, so the encode time printed later is musicSeconds minus
        // this.
        synthSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        musicOk = Mp3Encoder::write(at("01.mp3"), pcm.left, pcm.right, MusicSynth::kSampleRate);
        musicSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    });

    bool ok = true;
    // A failed write is reported and clears ok, but painting carries on, so the remaining files
    // are still written.
    auto bmp = [&](const char* name, const Image& img) {
        if (!img.writeBmp(at(name))) {
            std::fprintf(stderr, "datagen: cannot write %s\n", name);
            ok = false;
        }
    };
    bmp("water.bmp", TexturePainter::water(256));
    bmp("reef_east.bmp", SkyPainter::face(SkyPainter::East, 512));
    bmp("reef_north.bmp", SkyPainter::face(SkyPainter::North, 512));
    bmp("reef_south.bmp", SkyPainter::face(SkyPainter::South, 512));
    bmp("reef_up.bmp", SkyPainter::face(SkyPainter::Up, 512));
    bmp("reef_west.bmp", SkyPainter::face(SkyPainter::West, 512));
    bmp("ready.bmp", BlockFont::word("READY", 256, 128, {1.0, 0.35, 0.2}, {0.8, 0.1, 0.05}));
    bmp("set.bmp", BlockFont::word("SET", 256, 128, {1.0, 0.9, 0.3}, {0.9, 0.6, 0.05}));
    bmp("go.bmp", BlockFont::word("GO!", 256, 128, {0.5, 1.0, 0.4}, {0.1, 0.75, 0.15}));
    bmp("winner.bmp", BlockFont::word("WINNER", 256, 128, {1.0, 0.95, 0.5}, {1.0, 0.65, 0.1}));
    bmp("looser.bmp", BlockFont::word("LOSER", 256, 128, {0.6, 0.75, 1.0}, {0.3, 0.4, 0.8}));
    bmp("Particle.bmp", TexturePainter::particle(64));
    bmp("sand.bmp", TexturePainter::sand(256));
    bmp("grass.bmp", TexturePainter::grass(256));
    bmp("seabed.bmp", TexturePainter::seabed(256));
    bmp("rock.bmp", TexturePainter::rock(256));
    bmp("wood.bmp", TexturePainter::wood(128));
    bmp("buoy.bmp", TexturePainter::buoy(128));
    // The file names here must match the names passed to CraftModel::build below, which refer to
    // these textures.
    bmp("hover_1.bmp", TexturePainter::craft(256, {0.80, 0.14, 0.10}, 1));
    bmp("hover_2.bmp", TexturePainter::craft(256, {0.12, 0.32, 0.82}, 2));

    // One layout feeds the island, rock and ramp models and the course file, and its buoy count
    // scales the buoy total.
    const CourseLayout layout = CourseLayout::garden();
    struct Model {
        const char* path;
        std::vector<Mesh> meshes;
    };
    const Model models[] = {
        {"data/islands.fbx", CourseModels::islands(layout)},
        {"data/rocks.fbx", CourseModels::rocks(layout)},
        {"data/ramps.fbx", CourseModels::ramps(layout)},
        {"data/buoy.fbx", CourseModels::buoy()},
        {"Models/hovercraft_1.fbx", CraftModel::build("hover_1.bmp")},
        {"Models/hovercraft_2.fbx", CraftModel::build("hover_2.bmp")},
    };
    size_t courseTriangles = 0;
    for (const Model& m : models) {
        // The write comes first in the &&, so it still runs after an earlier failure.
        ok = FbxWriter::write(at(m.path), m.meshes) && ok;
        size_t n = triangles(m.meshes);
        std::printf("datagen: %-24s %6zu triangles\n", m.path, n);
        // The buoy model's count is multiplied by the number of buoys in the layout; for example,
        // 300 triangles and 12 buoys add 3600.
        if (std::string(m.path) == "data/buoy.fbx")
            n *= layout.buoys.size();
        // Only files under data/ count towards the course total; the craft models under Models/ do
        // not.
        if (std::string(m.path).rfind("data/", 0) == 0)
            courseTriangles += n;
    }
    {
        // binary and trunc write the text unchanged and replace any older file; the block closes
        // the stream before the timing.
        std::ofstream course(at("data/garden.course"), std::ios::binary | std::ios::trunc);
        course << layout.courseFile();
        ok = static_cast<bool>(course) && ok;
    }

    // Taken before join, so it excludes waiting for the music.
    const double restSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The join must come before the thread's results are read; a joinable std::thread destroyed
    // without it calls std::terminate.
    music.join();
    std::printf("datagen: pictures and models %.2f s; music synthesised %.2f s, encoded %.2f s\n",
                restSeconds, synthSeconds, musicSeconds - synthSeconds);
    // musicOk is folded in only after the join.
    ok = ok && musicOk;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("datagen: course %zu triangles with %zu buoys, %zu waypoints, loop %.0f; music "
                "%.0f s; %.2f s\n",
                courseTriangles, layout.buoys.size(), layout.waypoints.size(), layout.loopLength(),
                MusicSynth::seconds(), elapsed);
    // Returns 0 only when every picture, model, course file and the music were written.
    return ok ? 0 : 1;
}
