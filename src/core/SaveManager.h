#pragma once
// The game's only gateway to the preference storage. Every key gets the project prefix
// nameProject (no separator); booleans are stored as integers 1 / 0 and read as
// "greater than 0"; with isBanSave every write is dropped (reads still work).
// The static operations act on the instance that Singleton<SaveManager>::Q finds.
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Singleton.h"

enum class TypeOfKey { INTEGER = 0, FLOAT = 1, STRING = 2 };

class SaveManager : public Singleton<SaveManager> {
 public:
  TypeOfKey enKeyType = TypeOfKey::INTEGER;  // editing aid
  bool isBanSave = false;
  std::string nameProject = "qwertrew";
  std::string key;    // editing aid
  std::string value;  // editing aid
  // Set by the first store object that starts; later ones remove themselves.
  static inline bool isDeleteObject = false;

  static std::string GetKeyProject();
  static bool HasKey(std::string_view _key);
  static void DeleteKey(std::string_view _key);
  static int GetKey(std::string_view _key, int _defaultValue);
  static bool GetKey(std::string_view _key, bool _defaultValue);
  static float GetKey(std::string_view _key, float _defaultValue);
  static std::string GetKey(std::string_view _key, const std::string& _defaultValue);
  static std::string GetKey(std::string_view _key, const char* _defaultValue) {
    return GetKey(_key, std::string(_defaultValue ? _defaultValue : ""));
  }

  // Writes by the value's type: int, float, double (as float), string, bool (1/0);
  // any other type writes nothing. Nothing at all while isBanSave is set.
  template <typename V>
  static void SetKey(std::string_view _key, const V& _value) {
    using D = std::decay_t<V>;
    if constexpr (std::is_same_v<D, bool>) {
      WriteInt(_key, _value ? 1 : 0);
    } else if constexpr (std::is_same_v<D, int>) {
      WriteInt(_key, _value);
    } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
      WriteFloat(_key, static_cast<float>(_value));
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                         std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
      WriteString(_key, std::string_view(_value));
    } else if constexpr (std::is_array_v<V> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
      WriteString(_key, std::string_view(_value));
    }
  }

  // Editing aid: deletes the key and logs whether it existed.
  void EditorDeleteKey(std::string_view _key);

  void OnDestroy() override;

 protected:
  void StartStep() override;

 private:
  static void WriteInt(std::string_view _key, int v);
  static void WriteFloat(std::string_view _key, float v);
  static void WriteString(std::string_view _key, std::string_view v);
  static inline SaveManager* firstInstance_ = nullptr;
};
