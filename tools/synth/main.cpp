// synth — renders the game's sound effects from a recipe file.
//   synth RECIPES.json OUT_DIR [CLIP...]
// Writes OUT_DIR/<clip>.wav (16-bit mono) for every clip, or only the clips named.
// The same recipe file always gives the same files.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Recipe.h"
#include "Render.h"
#include "Wav.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RECIPES.json OUT_DIR [CLIP...]\n", argv[0]);
    return 2;
  }
  std::string error;
  auto recipes = synth::LoadRecipes(argv[1], error);
  if (!recipes) {
    std::fprintf(stderr, "synth: %s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path outDir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  std::set<std::string> only(argv + 3, argv + argc);
  std::size_t total = 0;
  int written = 0;
  for (const synth::Clip& clip : recipes->clips) {
    if (!only.empty() && !only.count(clip.name)) continue;
    const auto samples = synth::RenderClip(clip, recipes->sampleRate);
    const std::string path = (outDir / (clip.name + ".wav")).string();
    if (!synth::WriteWav(path, samples, recipes->sampleRate)) {
      std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
      return 1;
    }
    total += samples.size() * 2 + 44;
    ++written;
    std::printf("%-22s %6.3f s\n", clip.name.c_str(), static_cast<double>(samples.size()) / recipes->sampleRate);
  }
  for (const std::string& name : only) {
    bool known = false;
    for (const auto& c : recipes->clips) known = known || c.name == name;
    if (!known) std::fprintf(stderr, "synth: no clip named '%s'\n", name.c_str());
  }
  std::printf("%d clips, %zu bytes\n", written, total);
  return 0;
}
