/*
 * Creates GUI objects from templates, connects their press events to the loader and hands them to
 * the caller. Windows and in-game menu buttons are looked up among the living ones before a new
 * one is built, whereas plain buttons, style buttons and top bars are built anew on each request.
 * The lists hold references rather than ownership, so dead entries may stay until a later lookup
 * has to build something.
 */
#include "gui/GUILoader.h"

#include "core/Library.h"
#include "core/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "gui/ButtonGameMenu.h"
#include "gui/ButtonStyleSwitch.h"
#include "gui/GUI_TopBox.h"
#include "gui/GuiSupport.h"
#include "gui/WindowGUI.h"

namespace {
template <typename T>
T* Alive(const engine::Ref<T>& r) {
  // An object already marked for destruction counts as gone, whether the mark is on the component
  // or on its node, so it is not handed out again.
  T* t = r.Get();
  if (!t || t->IsDestroyPending() || !t->node() || t->node()->IsDestroyPending()) return nullptr;
  return t;
}
}  // namespace

engine::Node* GUILoader::Build(const std::string& path) {
  auto t = engine::Resources::Get().Load<engine::Template>(path);
  return t ? engine::Instantiate(t, nullptr) : nullptr;
}

WindowGUI* GUILoader::FindWindow(TypeWindow* t) const {
  // The newest entry of the type decides: if that window is being destroyed, the result is null
  // and GetWindow builds another.
  const engine::Ref<WindowGUI>* last = nullptr;
  for (const auto& w : listGUIWindow)
    if (w.Get() && w->typeWindow == t) last = &w;
  return last ? Alive(*last) : nullptr;
}

WindowGUI* GUILoader::GetWindow(TypeWindow* t) {
  if (!t) return nullptr;
  if (WindowGUI* w = FindWindow(t)) return w;
  // Drop entries of destroyed windows so the cache does not grow over a long run.
  std::erase_if(listGUIWindow, [](const engine::Ref<WindowGUI>& w) { return !Alive(w); });
  engine::Node* n = Build(WindowPath(*t));
  if (!n) return nullptr;
  WindowGUI* w = n->GetComponent<WindowGUI>();
  if (!w) {
    engine::LogError("GUI: " + WindowPath(*t) + " has no window component");
    n->Destroy();
    return nullptr;
  }
  // The window's buttons are connected and Init has run before the loader subscribes, and the
  // window enters the list only once it is ready for use.
  w->SetEventButtons();
  w->Init();
  w->eventPressedButton.Subscribe(this, &GUILoader::EventPressedButton);
  listGUIWindow.emplace_back(w);
  return w;
}

void GUILoader::HideWindow(TypeWindow* t) {
  WindowGUI* w = t ? FindWindow(t) : nullptr;
  if (!w) return;
  // Unsubscribing first keeps presses from a closing window from being relayed. Its list entry
  // stays behind, but FindWindow no longer returns it.
  w->eventPressedButton.UnsubscribeOwner(this);
  w->node()->Destroy();
}

template <typename T>
T* GUILoader::BuildWith(const std::string& path, const char* missing) {
  engine::Node* n = Build(path);
  if (!n) return nullptr;
  T* c = n->GetComponent<T>();
  if (!c) {
    engine::LogError("GUI: " + path + " has " + missing);
    // The node is of no use without its component, so it is destroyed here, and the null in c
    // tells the caller.
    n->Destroy();
  }
  return c;
}

template <typename T>
T* GUILoader::BuildButton(const std::string& path, const char* missing) {
  T* b = BuildWith<T>(path, missing);
  if (!b) return nullptr;
  b->eventPressed.Subscribe(this, &GUILoader::EventPressedButton);
  // The button's own end triggers Button_removeEvents, so callers need not disconnect it.
  b->eventDestroy.Subscribe(this, &GUILoader::Button_removeEvents);
  return b;
}

template <typename T>
T* GUILoader::BuildButton(TypeButton* k) {
  return k ? BuildButton<T>(ButtonPath(*k), "no button component of the kind asked for") : nullptr;
}

ButtonCustomNew* GUILoader::GetButton(TypeButton* k) { return BuildButton<ButtonCustomNew>(k); }

ButtonStyleSwitch* GUILoader::GetButtonStyleSwitch(TypeButton* k) { return BuildButton<ButtonStyleSwitch>(k); }

ButtonGameMenu* GUILoader::GetMenuGameButton(TypeButton* k) {
  Model* m = gui::GameModel();
  if (!k || !m) return nullptr;
  // A match needs both the kind and the current style, so after a style change a new button is
  // built while a living one of the old style stays listed for reuse.
  for (const auto& r : listButtonGameMenu)
    if (ButtonGameMenu* b = Alive(r))
      if (b->typeButton == k && b->typeStyle == m->Typestyle) return b;
  std::erase_if(listButtonGameMenu, [](const engine::Ref<ButtonGameMenu>& b) { return !Alive(b); });
  ButtonGameMenu* b = BuildButton<ButtonGameMenu>(MenuButtonPath(m->current_style(), *k), "no in-game menu button");
  if (!b) return nullptr;
  listButtonGameMenu.emplace_back(b);
  return b;
}

void GUILoader::Button_removeEvents(ButtonCustomNew* b) {
  if (!b) return;
  b->eventPressed.UnsubscribeOwner(this);
  b->eventDestroy.UnsubscribeOwner(this);
}

GUI_TopBox* GUILoader::Load_GUI_TopBox(const std::string& style) {
  GUI_TopBox* t = BuildWith<GUI_TopBox>(TopBoxPath(style), "no top bar");
  if (!t) return nullptr;
  t->eventPressedButton.Subscribe(this, &GUILoader::EventPressedButton);
  t->eventDestroy.Subscribe(this, &GUILoader::TopBox_eventDestroy);
  t->Init();
  return t;
}

void GUILoader::TopBox_eventDestroy(GUI_TopBox* t) {
  if (!t) return;
  t->eventPressedButton.UnsubscribeOwner(this);
  t->eventDestroy.UnsubscribeOwner(this);
}

engine::SequencePtr GUILoader::GUI_TopBox_Show(const std::string& style, engine::Node* parent, bool isFast) {
  auto seq = engine::NewSequence();
  GUI_TopBox* bar = Load_GUI_TopBox(style);
  if (!bar) return seq;
  Library::SetParentPrototype(bar->node(), parent);
  if (isFast) {
    // The callback runs when the sequence plays, by which time the bar may be gone, so it holds a
    // checked reference and not a bare pointer.
    engine::Ref<GUI_TopBox> ref(bar);
    seq->AppendCallback([ref] {
      if (GUI_TopBox* b = ref.Get()) b->IsShowFast(true);
    });
  } else {
    seq->Append(bar->Show());
  }
  return seq;
}
