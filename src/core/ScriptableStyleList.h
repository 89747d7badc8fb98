#pragma once
// The styles in their fixed order. A style's position in the list is its style index,
// which the progress value uses to store the current style and each style's level.
#include <string>
#include <vector>

#include "core/TypeAssets.h"

struct ScriptableStyleList {
  std::string text;
  std::vector<TypeStyle*> styleList;

  // Position of the style in the list, or -1.
  int IndexOf(const TypeStyle* s) const {
    for (std::size_t i = 0; i < styleList.size(); ++i)
      if (styleList[i] == s) return static_cast<int>(i);
    return -1;
  }
  TypeStyle* At(int index) const {
    return index >= 0 && index < static_cast<int>(styleList.size()) ? styleList[index] : nullptr;
  }
};
