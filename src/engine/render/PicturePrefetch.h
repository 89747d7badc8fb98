#pragma once
// Decodes picture files on worker threads ahead of their first load, so start-up waits
// for the slowest of them instead of for all in turn. LoadSpriteFile takes a prefetched
// picture instead of decoding its file again; what is not taken by the end of the first
// frame is let go.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Starts decoding the files (paths on disk), one worker thread each.
void PrefetchPictures(const std::vector<std::string>& files);
// The picture decoded from this file, waiting for its worker if need be; null when it
// was not prefetched or did not decode (the caller then reads the file itself).
std::shared_ptr<Texture> TakePrefetchedPicture(const std::string& file, const std::string& name);
// Forgets every picture not taken yet (waits for the workers still running).
void DropPrefetchedPictures();

}  // namespace engine
