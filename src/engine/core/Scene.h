#pragma once
// A named set of root nodes. The world keeps the loaded scenes and one extra scene for
// objects that survive scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class World;

class Scene {
 public:
  Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
  ~Scene();

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class Node;
  World* world_;
  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
