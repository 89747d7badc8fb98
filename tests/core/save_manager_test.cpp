// The save store: the project prefix, booleans as integers, the write ban, and the
// single store object.
#include "CoreTestSupport.h"

using core_test::CoreTest;

using SaveStore = CoreTest;

// Values go in through SaveManager and are read back raw from the store, so the exact stored key
// is checked: "Coins" becomes "qwertrewCoins". The -1 defaults differ from the written values, so
// a missing key cannot pass for a stored one.
TEST_F(SaveStore, KeysCarryThePrefixWithNoSeparator) {
  SaveManager::SetKey("Coins", 7);
  SaveManager::SetKey("Name", std::string("neon"));
  SaveManager::SetKey("Ratio", 0.5f);
  EXPECT_EQ(Store().GetInt("qwertrewCoins", -1), 7);
  EXPECT_EQ(Store().GetString("qwertrewName"), "neon");
  EXPECT_FLOAT_EQ(Store().GetFloat("qwertrewRatio", -1), 0.5f);
  EXPECT_FALSE(Store().HasKey("Coins"));
}

TEST_F(SaveStore, BooleansAreStoredAsOneAndZero) {
  SaveManager::SetKey("On", true);
  SaveManager::SetKey("Off", false);
  EXPECT_EQ(Store().GetInt("qwertrewOn", -1), 1);
  EXPECT_EQ(Store().GetInt("qwertrewOff", -1), 0);
  EXPECT_TRUE(SaveManager::GetKey("On", false));
  EXPECT_FALSE(SaveManager::GetKey("Off", true));

  // These go straight into the store because a bool write only leaves 1 or 0. Reading back goes by
  // sign, not by being non-zero: -3 gives false and 5 gives true. Each default is the opposite of
  // the expected answer, so falling back to it would fail the test.
  Store().SetInt("qwertrewNegative", -3);
  EXPECT_FALSE(SaveManager::GetKey("Negative", true));
  Store().SetInt("qwertrewBig", 5);
  EXPECT_TRUE(SaveManager::GetKey("Big", false));
  // An absent key gives the caller's default.
  EXPECT_TRUE(SaveManager::GetKey("Absent", true));
  EXPECT_FALSE(SaveManager::GetKey("Absent", false));
}

// 2.25 has an exact float form, so narrowing loses nothing here. A long or unsigned argument is
// not converted to int: the call compiles, stores nothing and leaves no key, so callers must pass
// an int.
TEST_F(SaveStore, DoubleIsNarrowedAndOtherTypesWriteNothing) {
  SaveManager::SetKey("D", 2.25);
  EXPECT_FLOAT_EQ(Store().GetFloat("qwertrewD", -1), 2.25f);
  SaveManager::SetKey("L", 5L);
  SaveManager::SetKey("U", 5u);
  EXPECT_FALSE(SaveManager::HasKey("L"));
  EXPECT_FALSE(SaveManager::HasKey("U"));
}

TEST_F(SaveStore, DeleteAndIndependentKeys) {
  SaveManager::SetKey("A1", 1);
  SaveManager::SetKey("A2", 2);
  SaveManager::DeleteKey("A1");
  EXPECT_FALSE(SaveManager::HasKey("A1"));
  EXPECT_EQ(SaveManager::GetKey("A2", 0), 2);
}

// The prefix is applied on each call, not fixed when the store object is made. Changing it deletes
// nothing: "K" is looked up as "otherK" and not found, and the old value 3 is back once the prefix
// is restored.
TEST_F(SaveStore, ChangingThePrefixHidesEarlierKeys) {
  SaveManager::SetKey("K", 3);
  SaveManager::Q()->nameProject = "other";
  EXPECT_FALSE(SaveManager::HasKey("K"));
  EXPECT_EQ(SaveManager::GetKey("K", 0), 0);
  SaveManager::Q()->nameProject = "qwertrew";
  EXPECT_EQ(SaveManager::GetKey("K", 0), 3);
}

TEST_F(SaveStore, BanDropsWritesButReadsWork) {
  SaveManager::SetKey("Kept", 4);
  // The ban is raised only after "Kept" holds 4, so the test covers both a new key and an
  // overwrite: the later 9 is dropped and 4 is still readable.
  SaveManager::Q()->isBanSave = true;
  SaveManager::SetKey("New", 1);
  SaveManager::SetKey("Kept", 9);
  SaveManager::SetKey("Flag", true);
  EXPECT_FALSE(SaveManager::HasKey("New"));
  EXPECT_FALSE(SaveManager::HasKey("Flag"));
  EXPECT_EQ(SaveManager::GetKey("Kept", 0), 4);
}

TEST_F(SaveStore, SecondStoreObjectRemovesItselfAndTheFirstServes) {
  SaveManager* first = SaveManager::Q();
  // This prefix marks the first object, so the last check can tell which of the two answers the
  // static calls.
  first->nameProject = "first";
  EXPECT_EQ(first->node()->name(), "SaveManager");
  EXPECT_EQ(first->node()->scene(), &world().persistentScene());

  world().CreateScene("GAME_SCENE");
  // The Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<SaveManager> second(world().CreateWith<SaveManager>("PlacedStore"));
  world().Tick(0.02);  // starts the placed object, which removes itself
  EXPECT_FALSE(second);
  EXPECT_EQ(SaveManager::Q(), first);
  EXPECT_EQ(SaveManager::GetKeyProject(), "first");
}

TEST_F(SaveStore, EditorDeleteKeyReportsWhetherTheKeyExisted) {
  test_support::LogCapture log;
  SaveManager::SetKey("X", 1);
  SaveManager::Q()->EditorDeleteKey("X");
  SaveManager::Q()->EditorDeleteKey("X");
  EXPECT_EQ(log.CountContaining("Ключ удалён"), 1);
  EXPECT_EQ(log.CountContaining("Такого ключа не существует"), 1);
  EXPECT_FALSE(SaveManager::HasKey("X"));
}
