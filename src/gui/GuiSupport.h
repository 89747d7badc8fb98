#pragma once
// Small helpers shared by the GUI items: the model and configuration, dropping listeners
// of persisted values, type assets named in templates, the sound of a slot, and
// switching, fading and scaling of images.
#include <initializer_list>
#include <string_view>

#include "core/TypeAssets.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/PointerEvent.h"
#include "sound/SoundManager.h"

class Model;
class DataGameDefines;
struct TypesIndication;
namespace engine {
class Graphic;
class Node;
}  // namespace engine

namespace gui {

// The pointer events a control that is dragged takes: the drag's begin, moves and end.
inline constexpr unsigned kDragEvents = engine::PointerEventBit(engine::PointerEventType::BeginDrag) |
                                        engine::PointerEventBit(engine::PointerEventType::Drag) |
                                        engine::PointerEventBit(engine::PointerEventType::EndDrag);

// The live model and configuration (start-up runs on first use); null when unavailable.
Model* GameModel();
DataGameDefines* Data();
// The same without starting anything (for unsubscribing while objects are destroyed);
// null once the core is gone.
Model* LiveModel();
DataGameDefines* LiveData();
// A persisted value named by its member of the configuration's indication types.
using IndicationMember = TypeIndicationValue* TypesIndication::*;
// Takes the owner's listeners off the persisted values named, while the core still
// lives; afterwards nothing.
void StopListening(const void* owner, std::initializer_list<IndicationMember> values);

// A type asset named in a template by its member name ("BUTTON_BACK") or by a full
// reference ("types/TypesButtons#BUTTON_BACK"); null when the field is empty.
TypeButton* ReadButton(const engine::FieldReader& f, std::string_view field);
TypeStyle* ReadStyle(const engine::FieldReader& f, std::string_view field);
TypeWindow* ReadWindow(const engine::FieldReader& f, std::string_view field);
TypeIndicationValue* ReadIndication(const engine::FieldReader& f, std::string_view field);

// The studio's page in the store and the privacy policy, opened from either scene; each
// first reaches its secret achievement.
void OpenStudioPage(const DataGameDefines& d);
void OpenPrivacyPolicy(const DataGameDefines& d);

// Switches an image's (or text's) drawing on or off; null does nothing.
void SetDrawn(engine::Graphic* g, bool on);
// The graphic's opacity, at once.
void SetAlpha(engine::Graphic* g, float alpha);
// A fade of the graphic's opacity (the graphic is the tween's target); null gives a
// tween of the same length that changes nothing.
engine::TweenPtr Fade(engine::Graphic* g, float alpha, float duration, engine::Ease ease);
// A uniform scaling of the graphic's node.
engine::TweenPtr ScaleOf(engine::Graphic* g, float scale, float duration, engine::Ease ease);
// Stops the graphic's own tweens and those of its node.
void StopTweens(engine::Graphic* g);

}  // namespace gui
