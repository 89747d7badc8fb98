#pragma once
// Lets engine::Resources load PhysicsMaterial2D from JSON files by path
// (Resources::Get().Load<PhysicsMaterial2D>("materials/rubber")). A file that is not a
// valid material gives null and one error line naming the file.
namespace engine {

class Resources;

void RegisterPhysicsMaterial2DLoader(Resources& resources);

}  // namespace engine
