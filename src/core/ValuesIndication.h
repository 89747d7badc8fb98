#pragma once
// One persisted typed value: four parallel lists (int, float, bool, string) addressed by
// index. Every change is written through the save store at once and then told to the
// listeners. A value never changes its list lengths; out-of-range indices do nothing
// and reads fall back to 0 / 0.0 / false / "".
//
// Storage keys: text + "System.Int32" + i, text + "System.Single" + i,
// text + "System.Boolean" + i, text + "System.String" + i, and text + "_version".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TypeAssets.h"
#include "engine/core/Event.h"

class ValuesIndication {
 public:
  ValuesIndication() = default;
  ValuesIndication(const ValuesIndication&) = delete;
  ValuesIndication& operator=(const ValuesIndication&) = delete;

  // A live copy of this template: authored fields and lists, no listeners.
  std::unique_ptr<ValuesIndication> Clone() const;

  bool isRoundValue = false;  // lives in memory only; never read from storage
  TypeIndicationValue* type = nullptr;
  int version = 0;
  engine::Event<ValuesIndication*> eventUpdateIndication;
  std::vector<int> listIntDefault;
  std::vector<float> listFloatDefault;
  std::vector<bool> listBoolDefault;
  std::vector<std::string> listSrtringDefault;
  std::vector<int> listInt;
  std::vector<float> listFloat;
  std::vector<bool> listBool;
  std::vector<std::string> listSrtring;

  // Reads; the first argument only picks the list.
  int GetValue(int, int index = 0) const;
  float GetValue(float, int index = 0) const;
  float GetValue(double, int index = 0) const { return GetValue(0.0f, index); }
  bool GetValue(bool, int index = 0) const;
  std::string GetValue(const std::string&, int index = 0) const;
  std::string GetValue(const char*, int index = 0) const { return GetValue(std::string(), index); }
  int GetInt(int index = 0) const { return GetValue(0, index); }
  float GetFloat(int index = 0) const { return GetValue(0.0f, index); }
  bool GetBool(int index = 0) const { return GetValue(false, index); }
  std::string GetString(int index = 0) const { return GetValue(std::string(), index); }

  // Sets an element; unless isInit, stores it and then tells the listeners.
  void SetValue(int value, int index = 0, bool isInit = false);
  void SetValue(float value, int index = 0, bool isInit = false);
  void SetValue(double value, int index = 0, bool isInit = false) {
    SetValue(static_cast<float>(value), index, isInit);
  }
  void SetValue(bool value, int index = 0, bool isInit = false);
  void SetValue(const std::string& value, int index = 0, bool isInit = false);
  void SetValue(const char* value, int index = 0, bool isInit = false) {
    SetValue(std::string(value ? value : ""), index, isInit);
  }

  // int/float add, string appends, bool inverts (argument ignored); then stores and tells.
  void ChangeValue(int value, int index = 0);
  void ChangeValue(float value, int index = 0);
  void ChangeValue(double value, int index = 0) { ChangeValue(static_cast<float>(value), index); }
  void ChangeValue(bool value, int index = 0);
  void ChangeValue(const std::string& value, int index = 0);
  void ChangeValue(const char* value, int index = 0) { ChangeValue(std::string(value ? value : ""), index); }

  // Stores a value under the element's key; memory is not touched.
  void ToPlayPrefs(int value, int index = 0) const;
  void ToPlayPrefs(float value, int index = 0) const;
  void ToPlayPrefs(bool value, int index = 0) const;
  void ToPlayPrefs(const std::string& value, int index = 0) const;
  // Stores every element: ints, floats, bools, strings.
  void SavesAllValue() const;

  // Puts an element back to its start-up snapshot and tells the listeners; no store.
  void RecoveryValue(int, int index = 0);
  void RecoveryValue(float, int index = 0);
  void RecoveryValue(bool, int index = 0);
  void RecoveryValue(const std::string&, int index = 0);
  // Element 0 of the int, float, bool and string lists, in that order.
  void RecoveryValue();

  bool HasValueList(int, int index = 0) const;
  bool HasValueList(float, int index = 0) const;
  bool HasValueList(bool, int index = 0) const;
  bool HasValueList(const std::string&, int index = 0) const;
  // Whether any list has elements.
  bool HasValueList() const;

  // Snapshots the live lists as the restore targets.
  void SetDefaultList();
  // Calls every listener with this value, in subscription order.
  void EventUpdateIndication();

  // Storage keys (without the save store's prefix).
  std::string KeyInt(int index) const;
  std::string KeyFloat(int index) const;
  std::string KeyBool(int index) const;
  std::string KeyString(int index) const;
  std::string KeyVersion() const;
  const std::string& text() const;

 private:
  // One element of a list set; unless isInit, stored and told to the listeners.
  template <typename List, typename T>
  void Set(List& list, const T& value, int index, bool isInit);
};
