#pragma once
// A stencil region of the picture: blots of the cells inside it are drawn only where its
// mask sprite covers them. The authored id is remapped once when the mask is prepared,
// so that a blot and its mask carry the same group id.
#include "engine/core/Component.h"

class ClippingGroup : public engine::Component {
 public:
  int clippingGroupId = 0;
  bool isSetMask = false;

  int ClippingGroupId() const { return clippingGroupId; }

  // The id a mask uses for an authored id: 1 → 7, 2 → 8, 3 → 6, others unchanged.
  static int RemapId(int id);

  // Prepares the mask once: remaps the id and turns the node's sprite into the stencil
  // of that id. Later calls do nothing.
  void SetMask();

  void ReadFields(engine::FieldReader& f) override;
};
