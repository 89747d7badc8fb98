/*
 * Builds an event from a name and a list of typed SDK parameters kept in the order they were
 * added. Text parameters go through ToSdkParameter, which parses them by their declared type and
 * throws std::invalid_argument on a bad number, so one malformed value stops the construction of
 * the whole event; ready-made SDK parameters are copied as they are.
 */
#include "services/AnalitycsEvent.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

const char* analytics::DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "UnavailableOther";
}

namespace {

std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  // Text made only of spaces and tabs becomes empty, which both number parsers reject.
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::int64_t ToLong(const AnalitycsParameter& p) {
  const std::string t = Trimmed(p.value);
  std::int64_t v = 0;
  // std::from_chars takes no leading plus, so one is stepped over: " +42 " gives 42. Leftover text
  // such as "12x" and values beyond 64 bits throw.
  const char* begin = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw std::invalid_argument("analytics parameter '" + p.name + "': '" + p.value + "' is not a 64-bit integer");
  return v;
}

double ToDouble(const AnalitycsParameter& p) {
  const std::string t = Trimmed(p.value);
  char* end = nullptr;
  const double v = t.empty() ? 0 : std::strtod(t.c_str(), &end);
  // Parsing must have used up the whole text, so "1.5kg" throws instead of giving 1.5.
  if (t.empty() || end != t.c_str() + t.size())
    throw std::invalid_argument("analytics parameter '" + p.name + "': '" + p.value + "' is not a number");
  return v;
}

}  // namespace

analytics::Parameter ToSdkParameter(const AnalitycsParameter& p) {
  switch (p.valueType) {
    case ParameterValueType::Long: return {p.name, ToLong(p)};
    case ParameterValueType::Double: return {p.name, ToDouble(p)};
    case ParameterValueType::String: break;
  }
  // Text is passed on untrimmed, unlike the numbers.
  return {p.name, p.value};
}

AnalitycsEvent::AnalitycsEvent(std::string name) : eventName(std::move(name)) {}

AnalitycsEvent::AnalitycsEvent(std::string name, const std::vector<const analytics::Parameter*>& params)
    : eventName(std::move(name)) {
  // Null pointers in the list are skipped.
  for (const analytics::Parameter* p : params)
    if (p) parameters.push_back(*p);
}

AnalitycsEvent::AnalitycsEvent(std::string name, const std::vector<AnalitycsParameter>& params)
    : eventName(std::move(name)) {
  for (const AnalitycsParameter& p : params) parameters.push_back(ToSdkParameter(p));
}

void AnalitycsEvent::AddParameter(const analytics::Parameter& parameter) { parameters.push_back(parameter); }

void AnalitycsEvent::AddParameter(const std::vector<analytics::Parameter>& params) {
  parameters.insert(parameters.end(), params.begin(), params.end());
}
