#pragma once
// Sizes its own rect to what its content asks for (its layout group or graphic), along
// each axis that is not left unconstrained. Runs in the UI's layout pass before the
// rect's own layout group.
#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout();
  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
