#pragma once
// A drawing material of the table's clipping and stencil effects: a named set of
// integer and float shader properties ("_ClippingGroup", "_ShowSprite"). The loader
// hands out shared copies made from two base materials; the renderer side reads the
// properties (a clipped blot shows inside the masks of its group, a stencil hides its
// own picture when "_ShowSprite" is 0).
#include <map>
#include <memory>
#include <string>

struct Material {
  std::string name;
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;

  void SetInt(const std::string& property, int value) { ints[property] = value; }
  int GetInt(const std::string& property, int def = 0) const {
    auto it = ints.find(property);
    return it == ints.end() ? def : it->second;
  }
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property, float def = 0.0f) const {
    auto it = floats.find(property);
    return it == floats.end() ? def : it->second;
  }
  bool HasInt(const std::string& property) const { return ints.count(property) != 0; }
  bool HasFloat(const std::string& property) const { return floats.count(property) != 0; }

  // A separate copy with the same name and properties (a null base gives a blank one).
  static std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& base) {
    return base ? std::make_shared<Material>(*base) : std::make_shared<Material>();
  }

  // The shader property names the table's materials carry.
  static constexpr const char* kClippingGroup = "_ClippingGroup";
  static constexpr const char* kShowSprite = "_ShowSprite";
};
