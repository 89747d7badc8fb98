#pragma once
// A command the round controller hands to the table. The record's identity is the
// command; the controller writes the payload into the shared record before sending it,
// so a payload lasts only until the next command of the same kind.
#include <string>
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Math.h"

struct ScriptableLevelAction {
  TypeLevelAction* typeLevelAction = nullptr;
  std::string text;
  bool isAction = false;  // pressed / switched on; true for a launch
  std::vector<bool> boolList;
  std::vector<int> intList;
  std::vector<float> floatList;  // launch: [0] strength coefficient
  std::vector<std::string> stringList;
  std::vector<engine::Vec2> v2List;  // launch: [0] direction
  std::vector<engine::Vec3> v3List;

  // Each replaces its list by a copy of the given elements.
  void SetBoolList(const std::vector<bool>& a) { boolList = a; }
  void SetIntList(const std::vector<int>& a) { intList = a; }
  void SetFloatList(const std::vector<float>& a) { floatList = a; }
  void SetStringList(const std::vector<std::string>& a) { stringList = a; }
  void SetVector2List(const std::vector<engine::Vec2>& a) { v2List = a; }
  void SetVector3List(const std::vector<engine::Vec3>& a) { v3List = a; }
};
