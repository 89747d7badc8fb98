/*
 * Reads and writes preferences under keys that begin with the project prefix. The static reads and
 * deletions build the key through Full, while SetKey leads to one of the three Write functions,
 * which also test isBanSave. The start and destroy steps keep one store object and release its
 * claim when it goes.
 */
#include "core/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace {

engine::Preferences& Store() { return engine::Preferences::Default(); }

std::string Full(std::string_view key) { return SaveManager::GetKeyProject() + std::string(key); }

}  // namespace

std::string SaveManager::GetKeyProject() {
  SaveManager* s = Q();
  // The fallback equals the default of nameProject, so without an instance reads still look under
  // the same prefix unless the store had been given another name.
  return s ? s->nameProject : std::string("qwertrew");
}

bool SaveManager::HasKey(std::string_view _key) { return Store().HasKey(Full(_key)); }

void SaveManager::DeleteKey(std::string_view _key) { Store().DeleteKey(Full(_key)); }

int SaveManager::GetKey(std::string_view _key, int _defaultValue) { return Store().GetInt(Full(_key), _defaultValue); }

bool SaveManager::GetKey(std::string_view _key, bool _defaultValue) {
  // A default of true is passed as 1 and so comes back true; a stored 0 or negative number reads
  // as false.
  return Store().GetInt(Full(_key), _defaultValue ? 1 : 0) > 0;
}

float SaveManager::GetKey(std::string_view _key, float _defaultValue) {
  return Store().GetFloat(Full(_key), _defaultValue);
}

std::string SaveManager::GetKey(std::string_view _key, const std::string& _defaultValue) {
  return Store().GetString(Full(_key), _defaultValue);
}

void SaveManager::WriteInt(std::string_view _key, int v) {
  SaveManager* s = Q();
  // Without an instance the write is dropped, whereas a read goes on with the default prefix.
  if (!s || s->isBanSave) return;
  Store().SetInt(s->nameProject + std::string(_key), v);
}

void SaveManager::WriteFloat(std::string_view _key, float v) {
  SaveManager* s = Q();
  if (!s || s->isBanSave) return;
  Store().SetFloat(s->nameProject + std::string(_key), v);
}

void SaveManager::WriteString(std::string_view _key, std::string_view v) {
  SaveManager* s = Q();
  if (!s || s->isBanSave) return;
  Store().SetString(s->nameProject + std::string(_key), v);
}

void SaveManager::EditorDeleteKey(std::string_view _key) {
  const std::string full = nameProject + std::string(_key);
  if (Store().HasKey(full)) {
    Store().DeleteKey(full);
    engine::Log("Ключ удалён");
  } else {
    engine::Log("Такого ключа не существует");
  }
}

void SaveManager::StartStep() {
  // The first store object to start keeps itself; later ones remove themselves. The
  // flag belongs to a living first instance: once that one is gone (its world ended),
  // a new store may take over instead of removing itself for ever.
  KeepFirstInstance(isDeleteObject, firstInstance_);
}

void SaveManager::OnDestroy() {
  // A removed duplicate must not clear the claim: if it did, a further store could register while
  // the first still lives.
  if (firstInstance_ == this) {
    firstInstance_ = nullptr;
    isDeleteObject = false;
  }
}
