#pragma once
// Pictures of the table: the world as a camera sees it, rendered once into an
// off-screen target (no UI layers) and read back as an RGBA image, ready for
// EncodeJpeg / EncodePng.
#include <optional>

#include "engine/render/ImageCodec.h"

namespace engine {

class Renderer;
class World;
class Camera;

// width × height pixels of what camera sees, on its background colour. The camera's
// fit (when it has one) follows the picture's aspect for this capture only. Nothing,
// with one log line, when the target cannot be made or read.
std::optional<Image> CaptureCamera(Renderer& renderer, World& world, Camera& camera, int width, int height);
// The same with the world's renderer (RenderService) and main camera.
std::optional<Image> CaptureMainCamera(World& world, int width, int height);

// Width of a picture `height` pixels high with the aspect of a screen, truncated.
int WidthForHeight(int screenWidth, int screenHeight, int height);

}  // namespace engine
