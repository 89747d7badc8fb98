/*
 * Keeps the live lists, their default snapshots and the save store in step for one persisted
 * value. A change runs through ChangeValue or SetValue into Set, which updates memory, writes the
 * element under its key and then calls the listeners. Recovery goes the other way, from the
 * snapshot into memory and on to the listeners, so SetDefaultList has to run before there is
 * anything to recover. Overloads pick the list by argument type, and each indexed access to a list
 * passes InRange first.
 */
#include "core/ValuesIndication.h"

#include "core/SaveManager.h"

namespace {

// Valid indices run from 0 to size - 1: a list of three accepts 0, 1 and 2, and an empty list
// accepts none. Callers rely on this before every indexing, since operator[] on a vector does no
// check.
template <typename V>
bool InRange(const std::vector<V>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// text() returns a reference, so its fallback needs an object that outlives the call; a temporary
// would dangle.
const std::string kEmpty;

}  // namespace

// The class cannot be copied, so each field is carried over by hand, and a new field must be added
// here or clones lose it. The type pointer is shared, which keeps the kind's identity and gives
// the clone the same storage keys as its template.
std::unique_ptr<ValuesIndication> ValuesIndication::Clone() const {
  auto c = std::make_unique<ValuesIndication>();
  c->isRoundValue = isRoundValue;
  c->type = type;
  c->version = version;
  c->listIntDefault = listIntDefault;
  c->listFloatDefault = listFloatDefault;
  c->listBoolDefault = listBoolDefault;
  c->listSrtringDefault = listSrtringDefault;
  c->listInt = listInt;
  c->listFloat = listFloat;
  c->listBool = listBool;
  c->listSrtring = listSrtring;
  return c;
}

const std::string& ValuesIndication::text() const { return type ? type->text : kEmpty; }
// The index follows the type name with no separator: text "score" at index 2 gives
// "scoreSystem.Int322". Values already saved are found only by these exact strings, so changing a
// format orphans them.
std::string ValuesIndication::KeyInt(int i) const { return text() + "System.Int32" + std::to_string(i); }
std::string ValuesIndication::KeyFloat(int i) const { return text() + "System.Single" + std::to_string(i); }
std::string ValuesIndication::KeyBool(int i) const { return text() + "System.Boolean" + std::to_string(i); }
std::string ValuesIndication::KeyString(int i) const { return text() + "System.String" + std::to_string(i); }
std::string ValuesIndication::KeyVersion() const { return text() + "_version"; }

// A missing element and a stored zero read the same here; HasValueList tells them apart.
int ValuesIndication::GetValue(int, int index) const { return InRange(listInt, index) ? listInt[index] : 0; }
float ValuesIndication::GetValue(float, int index) const { return InRange(listFloat, index) ? listFloat[index] : 0.0f; }
bool ValuesIndication::GetValue(bool, int index) const { return InRange(listBool, index) && listBool[index]; }
std::string ValuesIndication::GetValue(const std::string&, int index) const {
  return InRange(listSrtring, index) ? listSrtring[index] : std::string();
}

// The order matters: a listener that reads the value back, or looks in the store, finds the new
// one. No comparison with the old value is made, so setting an equal value still stores and
// notifies. With isInit only memory changes, which suits filling the lists without writing back or
// waking listeners.
template <typename List, typename T>
void ValuesIndication::Set(List& list, const T& value, int index, bool isInit) {
  if (!InRange(list, index)) return;
  list[index] = value;
  if (isInit) return;
  ToPlayPrefs(value, index);
  EventUpdateIndication();
}

void ValuesIndication::SetValue(int value, int index, bool isInit) { Set(listInt, value, index, isInit); }
void ValuesIndication::SetValue(float value, int index, bool isInit) { Set(listFloat, value, index, isInit); }
void ValuesIndication::SetValue(bool value, int index, bool isInit) { Set(listBool, value, index, isInit); }
void ValuesIndication::SetValue(const std::string& value, int index, bool isInit) {
  Set(listSrtring, value, index, isInit);
}

// The range is checked here as well as in Set because the old element is read first to work out
// the new one. Holding 5, a change of -2 calls SetValue(3), whose isInit default of false makes it
// store and notify.
void ValuesIndication::ChangeValue(int value, int index) {
  if (!InRange(listInt, index)) return;
  SetValue(listInt[index] + value, index);
}
void ValuesIndication::ChangeValue(float value, int index) {
  if (!InRange(listFloat, index)) return;
  SetValue(listFloat[index] + value, index);
}
void ValuesIndication::ChangeValue(bool, int index) {
  if (!InRange(listBool, index)) return;
  SetValue(!listBool[index], index);
}
void ValuesIndication::ChangeValue(const std::string& value, int index) {
  if (!InRange(listSrtring, index)) return;
  SetValue(listSrtring[index] + value, index);
}

// The type name in each key keeps element 0 of the four lists apart in the store, although they
// share one text prefix.
void ValuesIndication::ToPlayPrefs(int value, int index) const { SaveManager::SetKey(KeyInt(index), value); }
void ValuesIndication::ToPlayPrefs(float value, int index) const { SaveManager::SetKey(KeyFloat(index), value); }
void ValuesIndication::ToPlayPrefs(bool value, int index) const { SaveManager::SetKey(KeyBool(index), value); }
void ValuesIndication::ToPlayPrefs(const std::string& value, int index) const {
  SaveManager::SetKey(KeyString(index), value);
}

// Writes list elements only: the version key is left alone and no listener is called.
void ValuesIndication::SavesAllValue() const {
  for (std::size_t i = 0; i < listInt.size(); ++i) ToPlayPrefs(listInt[i], static_cast<int>(i));
  for (std::size_t i = 0; i < listFloat.size(); ++i) ToPlayPrefs(listFloat[i], static_cast<int>(i));
  for (std::size_t i = 0; i < listBool.size(); ++i) ToPlayPrefs(static_cast<bool>(listBool[i]), static_cast<int>(i));
  for (std::size_t i = 0; i < listSrtring.size(); ++i) ToPlayPrefs(listSrtring[i], static_cast<int>(i));
}

// Both lists must have the index; with a shorter default list the live value stays and nobody is
// told. The store keeps its old entry until a later SetValue or SavesAllValue writes the recovered
// one.
void ValuesIndication::RecoveryValue(int, int index) {
  if (!InRange(listInt, index) || !InRange(listIntDefault, index)) return;
  listInt[index] = listIntDefault[index];
  EventUpdateIndication();
}
void ValuesIndication::RecoveryValue(float, int index) {
  if (!InRange(listFloat, index) || !InRange(listFloatDefault, index)) return;
  listFloat[index] = listFloatDefault[index];
  EventUpdateIndication();
}
void ValuesIndication::RecoveryValue(bool, int index) {
  if (!InRange(listBool, index) || !InRange(listBoolDefault, index)) return;
  listBool[index] = listBoolDefault[index];
  EventUpdateIndication();
}
void ValuesIndication::RecoveryValue(const std::string&, int index) {
  if (!InRange(listSrtring, index) || !InRange(listSrtringDefault, index)) return;
  listSrtring[index] = listSrtringDefault[index];
  EventUpdateIndication();
}
// The arguments only select overloads. Listeners may be called up to four times, once for each
// type whose live and default lists both have an element 0; later elements keep their current
// values.
void ValuesIndication::RecoveryValue() {
  RecoveryValue(0, 0);
  RecoveryValue(0.0f, 0);
  RecoveryValue(false, 0);
  RecoveryValue(std::string(), 0);
}

bool ValuesIndication::HasValueList(int, int index) const { return InRange(listInt, index); }
bool ValuesIndication::HasValueList(float, int index) const { return InRange(listFloat, index); }
bool ValuesIndication::HasValueList(bool, int index) const { return InRange(listBool, index); }
bool ValuesIndication::HasValueList(const std::string&, int index) const { return InRange(listSrtring, index); }
bool ValuesIndication::HasValueList() const {
  return !listInt.empty() || !listFloat.empty() || !listSrtring.empty() || !listBool.empty();
}

// Clearing first drops old defaults even for a list that is now empty. The snapshot is a copy, so
// later changes to the live lists do not reach it.
void ValuesIndication::SetDefaultList() {
  listIntDefault.clear();
  listFloatDefault.clear();
  listBoolDefault.clear();
  listSrtringDefault.clear();
  if (!listInt.empty()) listIntDefault = listInt;
  if (!listFloat.empty()) listFloatDefault = listFloat;
  if (!listBool.empty()) listBoolDefault = listBool;
  if (!listSrtring.empty()) listSrtringDefault = listSrtring;
}

void ValuesIndication::EventUpdateIndication() { eventUpdateIndication.Invoke(this); }
