#pragma once
// A named analytics event with typed parameters, ready to hand to the SDK. Parameters
// given as text with a type are converted on construction: Long to a 64-bit integer,
// Double to a double; a value that does not convert throws std::invalid_argument.
#include <string>
#include <vector>

#include "services/AnalyticsSdk.h"

enum class ParameterValueType { String = 0, Long = 1, Double = 2 };

struct AnalitycsParameter {
  std::string name;
  std::string value;
  ParameterValueType valueType = ParameterValueType::String;
};

class AnalitycsEvent {
 public:
  explicit AnalitycsEvent(std::string name);
  // Copies the non-null entries in order.
  AnalitycsEvent(std::string name, const std::vector<const analytics::Parameter*>& parameters);
  AnalitycsEvent(std::string name, const std::vector<AnalitycsParameter>& parameters);

  void AddParameter(const analytics::Parameter& parameter);
  void AddParameter(const std::vector<analytics::Parameter>& parameters);
  std::vector<analytics::Parameter> GetParameters() const { return parameters; }

  std::string eventName;
  std::vector<analytics::Parameter> parameters;
};

// The SDK parameter of one typed parameter (throws std::invalid_argument when the text
// is not a number of that type).
analytics::Parameter ToSdkParameter(const AnalitycsParameter& p);
