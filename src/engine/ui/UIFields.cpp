// Authored fields of the UI components, and their registration for object templates.
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {

// An enumeration written as one of its names; unknown names log and keep the default.
template <typename E>
E EnumField(FieldReader& f, const char* name, E def, std::initializer_list<const char*> names) {
  // An absent field is not an error: def, the member's current value, comes back without a
  // message.
  if (!f.Has(name)) return def;
  const std::string v = f.String(name);
  int i = 0;
  for (const char* n : names) {
    // The position in the list becomes the enumerator's value, so the names must stand in the
    // enum's declared order, from 0 without gaps: for fillMethod, "Radial360" is the third name, i
    // is 2, and the cast gives FillMethod::Radial360. A name inserted in the wrong place would
    // shift the ones after it without any error.
    if (v == n) return static_cast<E>(i);
    ++i;
  }
  std::string all;
  for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
  // The comparison above is exact, so "filled" for "Filled" also ends here; the message lists the
  // accepted names and loading goes on with def.
  f.Error(name, "unknown value \"" + v + "\" (expected one of " + all + ")");
  return def;
}

// Plain fields read into their members; an absent field keeps the member's value.
struct Field {
  const char* name;
  // The pointer's type selects the reader, so a table row needs only the name and the member's
  // address. The pointers are used only while ReadPlain runs.
  std::variant<float*, bool*, int*, Vec2*> into;
};
// Reads the fields in table order, passing each member's present value as the default.
void ReadPlain(FieldReader& f, std::initializer_list<Field> fields) {
  for (const Field& field : fields) {
    const char* n = field.name;
    std::visit(
        [&f, n](auto* v) {
          using T = std::remove_pointer_t<decltype(v)>;
          // The choice is made at compile time for each pointer type, because a single body with
          // plain ifs would have to assign a Vec2 to a float as well. The last branch takes
          // whatever is left, which is Vec2 now; a new type in the variant needs a branch of its
          // own before it.
          if constexpr (std::is_same_v<T, float>) *v = f.Float(n, *v);
          else if constexpr (std::is_same_v<T, bool>) *v = f.Bool(n, *v);
          else if constexpr (std::is_same_v<T, int>) *v = f.Int(n, *v);
          else *v = f.Vec2(n, *v);
        },
        field.into);
  }
}

// The names run row by row from the top left, as TextAnchor does, and AnchorFraction computes with
// the same order: "MiddleRight" is index 5, which gives x = (5 % 3) * 0.5 = 1 and y = 1 - (5 / 3)
// * 0.5 = 0.5.
TextAnchor AnchorField(FieldReader& f, const char* name, TextAnchor def) {
  return EnumField(f, name, def,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                    "LowerCenter", "LowerRight"});
}

}  // namespace

// Anchors, pivot and size are read first, so they already hold the authored values when Apply and
// the offset setters run.
void RectTransform::ReadFields(FieldReader& f) {
  anchorMin_ = f.Vec2("anchorMin", anchorMin_);
  anchorMax_ = f.Vec2("anchorMax", anchorMax_);
  pivot_ = f.Vec2("pivot", pivot_);
  sizeDelta_ = f.Vec2("sizeDelta", sizeDelta_);
  // Presence is tested, not the value, so an authored position of zero still counts as authored.
  adoptOnAwake_ = !f.Has("anchoredPosition");
  if (!adoptOnAwake_) {
    // The authored anchored position wins over the node's pose.
    anchoredPosition_ = f.Vec2("anchoredPosition");
    // The node's present position is noted as the last one written before Apply runs, so Apply
    // starts from a known state.
    lastWritten_ = Vec2(node()->localPosition());
    written_ = true;
    Apply();
  }
  // Offsets come last, Min before Max, and so act on top of any authored position and size. Each
  // setter is called only for an authored field, since calling it with a default would change the
  // rect.
  if (f.Has("offsetMin")) SetOffsetMin(f.Vec2("offsetMin"));
  if (f.Has("offsetMax")) SetOffsetMax(f.Vec2("offsetMax"));
}

void Canvas::ReadFields(FieldReader& f) {
  renderMode = EnumField(f, "renderMode", renderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera"});
  ReadPlain(f, {{"sortingOrder", &sortingOrder}, {"overrideSorting", &overrideSorting}});
}

void CanvasScaler::ReadFields(FieldReader& f) {
  uiScaleMode = EnumField(f, "uiScaleMode", uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
  ReadPlain(f, {{"referenceResolution", &referenceResolution},
                {"matchWidthOrHeight", &matchWidthOrHeight},
                {"scaleFactor", &scaleFactor}});
}

void CanvasGroup::ReadFields(FieldReader& f) {
  ReadPlain(f, {{"alpha", &alpha},
                {"interactable", &interactable},
                {"blocksRaycasts", &blocksRaycasts},
                {"ignoreParentGroups", &ignoreParentGroups}});
}

// The part shared by the graphics: UIImage and Text call it before reading their own fields.
void Graphic::ReadGraphicFields(FieldReader& f) {
  color = f.Color("color", color);
  raycastTarget = f.Bool("raycastTarget", raycastTarget);
}

void UIImage::ReadFields(FieldReader& f) {
  ReadGraphicFields(f);
  // The resource is requested only when the template names one; otherwise the member stays as it
  // was, and an image without a sprite is a plain colour fill.
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
  type = EnumField(f, "imageType", type, {"Simple", "Sliced", "Filled"});
  fillMethod = EnumField(f, "fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
  ReadPlain(f, {{"fillOrigin", &fillOrigin},
                {"fillAmount", &fillAmount},
                {"fillClockwise", &fillClockwise},
                {"preserveAspect", &preserveAspect}});
  if (f.Has("sliceBorder")) {
    const auto b = f.FloatList("sliceBorder");
    // Exactly four numbers are accepted; with another count the error is logged and the previous
    // border stays.
    if (b.size() == 4) sliceBorder = Vec4(b[0], b[1], b[2], b[3]);
    else f.Error("sliceBorder", "expected [left, bottom, right, top]");
  }
}

void Text::ReadFields(FieldReader& f) {
  ReadGraphicFields(f);
  text = f.String("text", text);
  ReadPlain(f, {{"fontSize", &fontSize}});
  fontStyle = EnumField(f, "fontStyle", fontStyle, {"Normal", "Bold"});
  alignment = AnchorField(f, "alignment", alignment);
  horizontalOverflow = EnumField(f, "horizontalOverflow", horizontalOverflow, {"Wrap", "Overflow"});
  verticalOverflow = EnumField(f, "verticalOverflow", verticalOverflow, {"Truncate", "Overflow"});
  ReadPlain(f, {{"resizeTextForBestFit", &resizeTextForBestFit},
                {"resizeTextMinSize", &resizeTextMinSize},
                {"resizeTextMaxSize", &resizeTextMaxSize},
                {"lineSpacing", &lineSpacing}});
  fontPath = f.String("font", fontPath);
}

void LayoutElement::ReadFields(FieldReader& f) {
  ReadPlain(f, {{"ignoreLayout", &ignoreLayout},
                {"minWidth", &minWidth},
                {"minHeight", &minHeight},
                {"preferredWidth", &preferredWidth},
                {"preferredHeight", &preferredHeight},
                {"flexibleWidth", &flexibleWidth},
                {"flexibleHeight", &flexibleHeight}});
}

void LayoutGroup::ReadFields(FieldReader& f) {
  // A null pointer means the field is absent, and the padding stays unchanged.
  if (const nlohmann::json* raw = f.Raw("padding")) {
    if (raw->is_object()) {
      const FieldReader p = f.Sub("padding");
      // The object form replaces all four sides: with only "left" written, the other three take
      // the reader's own default and not the padding held before.
      padding = {p.Float("left"), p.Float("right"), p.Float("top"), p.Float("bottom")};
    } else {
      const auto v = f.FloatList("padding");
      // The order differs from sliceBorder's: in [1, 2, 3, 4] the 2 is the right side here but the
      // bottom side there.
      if (v.size() == 4) padding = {v[0], v[1], v[2], v[3]};
      else f.Error("padding", "expected [left, right, top, bottom]");
    }
  }
  childAlignment = AnchorField(f, "childAlignment", childAlignment);
}

void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& f) {
  // The base class reads padding and childAlignment; without this call those two fields would be
  // ignored for these groups.
  LayoutGroup::ReadFields(f);
  ReadPlain(f, {{"spacing", &spacing},
                {"childControlWidth", &childControlWidth},
                {"childControlHeight", &childControlHeight},
                {"childForceExpandWidth", &childForceExpandWidth},
                {"childForceExpandHeight", &childForceExpandHeight}});
}

void GridLayoutGroup::ReadFields(FieldReader& f) {
  LayoutGroup::ReadFields(f);
  // The member's own type decides how "spacing" is read, so the same key can serve groups that
  // store it differently.
  ReadPlain(f, {{"cellSize", &cellSize}, {"spacing", &spacing}});
  constraint = EnumField(f, "constraint", constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
  // Read whatever the constraint is, so a count written next to "Flexible" is still stored.
  constraintCount = f.Int("constraintCount", constraintCount);
}

// The two axes are read independently from the same list of names, so one can stay "Unconstrained"
// while the other is fitted.
void ContentSizeFitter::ReadFields(FieldReader& f) {
  horizontalFit = EnumField(f, "horizontalFit", horizontalFit, {"Unconstrained", "MinSize", "PreferredSize"});
  verticalFit = EnumField(f, "verticalFit", verticalFit, {"Unconstrained", "MinSize", "PreferredSize"});
}

// Each string is the name a template must use for the class. The shared bases LayoutGroup and
// HorizontalOrVerticalLayoutGroup are not registered here, only the concrete groups.
void RegisterUIComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<UIImage>("UIImage");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentRegistry::Register<EventTrigger>("EventTrigger");
}

}  // namespace engine
