// The shared clipping and stencil material copies: one per clipping group until the
// table empties the caches.
#include "ContentTestSupport.h"

using content_test::ContentTest;
using LoaderMaterials = ContentTest;

// One copy is made per group number and handed out again until the cache is cleared; it takes the
// base's name and values and adds its own group.
TEST_F(LoaderMaterials, StencilCopyIsSharedPerGroupAndRenewedAfterClearing) {
  auto base = std::make_shared<Material>();
  base->name = "stencil_sprite";
  base->SetFloat("_Softness", 0.25f);
  // Set before the first request, since the copies take their values from this base.
  loader().materialStencilSprite = base;

  auto first = loader().GetMaterialStencil(5);
  auto again = loader().GetMaterialStencil(5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, base);
  EXPECT_EQ(first->name, "stencil_sprite");
  EXPECT_EQ(first->GetInt(Material::kClippingGroup), 5);
  // The fallback of 1 differs from the expected 0, so the check passes only if the copy really
  // carries the value.
  EXPECT_FLOAT_EQ(first->GetFloat(Material::kShowSprite, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(first->GetFloat("_Softness"), 0.25f);
  // The base itself is left as it was.
  EXPECT_FALSE(base->HasInt(Material::kClippingGroup));
  EXPECT_NE(loader().GetMaterialStencil(6), first);

  loader().ClearMaterialStencil();
  auto renewed = loader().GetMaterialStencil(5);
  // `first` is still held here, so a new copy cannot land on its address and the comparison is
  // reliable.
  EXPECT_NE(renewed, first);
  EXPECT_EQ(renewed->GetInt(Material::kClippingGroup), 5);
}

// Bolt, bolt-test and stencil copies for the same group 3 are three cached objects.
// ClearMaterialBost() empties both bolt caches and leaves the stencil one alone.
TEST_F(LoaderMaterials, ClippingCachesAreSeparateAndClearTogether) {
  loader().materialClippedSprite = std::make_shared<Material>();
  auto bolt = loader().GetMaterialBolt(3);
  auto boltTest = loader().GetMaterialBoltTest(3);
  auto stencil = loader().GetMaterialStencil(3);
  EXPECT_NE(bolt, boltTest);
  EXPECT_EQ(bolt->GetInt(Material::kClippingGroup), 3);
  EXPECT_FALSE(bolt->HasFloat(Material::kShowSprite));

  loader().ClearMaterialBost();
  EXPECT_NE(loader().GetMaterialBolt(3), bolt);
  EXPECT_NE(loader().GetMaterialBoltTest(3), boltTest);
  EXPECT_EQ(loader().GetMaterialStencil(3), stencil);
}

// A missing base is no reason to return null: the caller still gets a material with its group set.
TEST_F(LoaderMaterials, CopiesWithoutBaseMaterialStillCarryTheirGroup) {
  auto m = loader().GetMaterialBolt(8);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetInt(Material::kClippingGroup), 8);
}
