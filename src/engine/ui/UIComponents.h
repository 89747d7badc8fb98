#pragma once
// Makes the UI components available to object templates under their class names
// ("RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "UIImage", "Text",
// "LayoutElement", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
// "ContentSizeFitter", "EventTrigger"). The UI service calls it when it
// starts; calling it again does no harm.
//
// Authored fields use the components' own field names. Enumerations are written as
// their names ("Filled", "Radial360", "MiddleCenter"…); sliceBorder is
// [left, bottom, right, top]; a UIImage's type is "imageType" ("type" names the
// component); padding is [left, right, top, bottom] or an object with
// those keys; sprite is a sprite resource path; font is a font file path.

namespace engine {

void RegisterUIComponents();

}  // namespace engine
