#include "gui/GUI_LoaderProgress.h"

#include <cmath>

#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

std::string GUI_LoaderProgress::PercentText(float f) {
  // 0.456 × 100 is 45.6 in float; a value like 0.29 gives 28.999998, so a hair of
  // tolerance keeps whole percents whole.
  const double percent = static_cast<double>(f) * 100.0;
  const long long whole = static_cast<long long>(std::trunc(percent + (percent >= 0 ? 1e-4 : -1e-4)));
  return std::to_string(whole) + "%";
}

void GUI_LoaderProgress::SetValue(float f) {
  if (textProgress) textProgress->text = PercentText(f);
  if (fillProgress) fillProgress->fillAmount = f;
}

void GUI_LoaderProgress::ReadFields(engine::FieldReader& f) {
  textProgress = f.ComponentRef<engine::Text>("textProgress");
  fillProgress = f.ComponentRef<engine::UIImage>("fillProgress");
}
