/*
 * Builds a timeline of tweens and callbacks and plays it by handing each part its share of the
 * time. The building calls go through Place or PlaceItem, which keep items_ sorted by start while
 * duration_ and lastStart_ record where the next Append or Join goes. During play the base class
 * calls SeekLoop, which maps the time through the sequence's easing and advances every part that
 * is due. Parts are owned through shared pointers and point back with a raw parent_, so that link
 * is cleared before the sequence lets go of them.
 */
#include "engine/core/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/tween/TweenTime.h"

namespace engine {
namespace {

// Negative, infinite and NaN times all become 0, so no such value can reach the sort order or
// duration_.
double CleanTime(float seconds) { return (std::isfinite(seconds) && seconds > 0) ? static_cast<double>(seconds) : 0.0; }

}  // namespace

Sequence::Sequence() : Tween(kDefaultSequenceEase) {}

Sequence::~Sequence() {
  // Parts still held elsewhere must not start playing on their own.
  for (Item& it : items_)
    if (it.tween) {
      // The back pointer is raw and would dangle in a part that outlives the sequence.
      it.tween->parent_ = nullptr;
      it.tween->killed_ = true;
    }
}

bool Sequence::CanBuild(const char* what) const {
  if (killed_ || complete_) {
    LogWarning(std::string("tween: ") + what + " on a sequence that has already ended is ignored");
    return false;
  }
  // SeekLoop holds a reference into items_ while callbacks run, and an insertion at that moment
  // could invalidate it.
  if (started_ || inAdvance_) {
    LogWarning(std::string("tween: ") + what + " on a sequence that is already playing is ignored");
    return false;
  }
  return true;
}

bool Sequence::Adopt(Tween& tween, const char* what) {
  if (!CanBuild(what)) return false;
  // Walks up through the enclosing sequences too, so a sequence cannot end up inside one of its
  // own parts.
  for (const Tween* t = this; t; t = t->parent_)
    if (t == &tween) {
      LogWarning(std::string("tween: ") + what + " of a sequence into itself is ignored");
      return false;
    }
  if (tween.parent_) {
    LogWarning(std::string("tween: ") + what + " of a tween that already belongs to a sequence is ignored");
    return false;
  }
  if (tween.killed_ || tween.complete_ || tween.started_) {
    LogWarning(std::string("tween: ") + what + " of a tween that has already played is ignored");
    return false;
  }
  tween.parent_ = this;
  tween.paused_ = false;
  return true;
}

// upper_bound lands behind equal starts: adding 1 to starts 0, 1, 1, 2 puts it just before the 2.
void Sequence::PlaceItem(Item item) {
  auto at =
      std::upper_bound(items_.begin(), items_.end(), item.start, [](double s, const Item& it) { return s < it.start; });
  items_.insert(at, std::move(item));
}

void Sequence::Place(double at, Tween& tween, const char* what) {
  // The sequence needs shared ownership of the part, which exists only if a shared_ptr already
  // manages it.
  TweenPtr held = tween.weak_from_this().lock();
  if (!held) {
    LogWarning(std::string("tween: ") + what + " of a tween not made by the tween helpers is ignored");
    return;
  }
  if (!Adopt(tween, what)) return;
  // Must follow Adopt: only with parent_ set does an endless tween count as one loop; before that
  // its span would be infinite, and duration_ with it.
  const double span = tween.Duration(true);
  PlaceItem({at, std::move(held), nullptr});
  lastStart_ = at;
  duration_ = std::max(duration_, at + span);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (tween) Append(*tween);
  return *this;
}
Sequence& Sequence::Append(Tween& tween) {
  Place(duration_, tween, "Append");
  return *this;
}
Sequence& Sequence::Join(const TweenPtr& tween) {
  if (tween) Join(*tween);
  return *this;
}
// After a 1 s and a 2 s Append, lastStart_ is 1, so a joined 0.5 s tween runs from 1 to 1.5 and
// the length stays 3.
Sequence& Sequence::Join(Tween& tween) {
  Place(lastStart_, tween, "Join");
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  if (tween) Insert(atSeconds, *tween);
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
  Place(CleanTime(atSeconds), tween, "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!CanBuild("AppendInterval")) return *this;
  // Taken before the wait is added: with a length of 2 and a 1 s wait, a following Join starts at
  // 2 and a following Append at 3.
  lastStart_ = duration_;
  duration_ += CleanTime(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
  if (!CanBuild("AppendCallback")) return *this;
  lastStart_ = duration_;
  // An empty function is not stored, because SeekLoop calls callbacks without checking them; the
  // Join position moves all the same.
  if (fn) PlaceItem({duration_, nullptr, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback fn) {
  if (!CanBuild("InsertCallback")) return *this;
  const double at = CleanTime(atSeconds);
  lastStart_ = at;
  duration_ = std::max(duration_, at);
  if (fn) PlaceItem({at, nullptr, std::move(fn)});
  return *this;
}

double Sequence::Eased(double raw) const {
  if (raw < 0) return -1;
  // Also keeps an empty sequence from dividing by zero below.
  if (raw >= duration_ || duration_ <= 0) return duration_;
  if (ease_ == Ease::Linear) return raw;
  const double u = EaseValue(ease_, static_cast<float>(raw / duration_));
  // The clamp holds Back curves inside the timeline. A 4 s OutBack sequence at raw 2 s gets 1.088,
  // held to 1, so it already stands at 4.
  return std::clamp(u, 0.0, 1.0) * duration_;
}

void Sequence::SeekLoop(double from, double to) {
  const double p0 = Eased(from);  // -1 on entering the loop: items at 0 are due too
  const double p1 = Eased(to);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Checked before each item, since the one before may have killed the sequence or destroyed its
    // target.
    if (CheckHalted()) return;
    Item& it = items_[i];
    if (it.start > p1 + kTweenTimeEpsilon) break;
    if (it.tween) {
      Tween& t = *it.tween;
      // A completed part rests until the loop restarts; a killed one stays out of later loops as
      // well.
      if (t.complete_ || t.killed_) continue;
      // A part's clock counts from its own start. The max covers a start that is due only through
      // the epsilon.
      t.Advance(std::max(0.0, p1 - it.start));
    } else if (it.start > p0 + kTweenTimeEpsilon) {
      // Runs only when the step crosses its start: a callback at 1 s fires in a step from 0.5 to
      // 1.5, not in the next one from 1.5.
      it.callback();
    }
  }
}

void Sequence::ResetLoopValues() {
  // Latest first, so the earliest start value of a shared property wins.
  for (std::size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween) items_[i].tween->ResetTimeline();
}

void Sequence::ReleaseContent() {
  std::vector<Item> items;
  // Empties items_ first, so code run by destroying captured objects finds no half-released parts
  // in it.
  items.swap(items_);
  for (Item& it : items)
    if (it.tween) {
      it.tween->parent_ = nullptr;
      it.tween->Release();
    }
}

// Completed parts still count, as a later loop can play them again; killed ones do not.
bool Sequence::Involves(const Object* target) const {
  if (Tween::Involves(target)) return true;
  for (const Item& it : items_)
    if (it.tween && !it.tween->killed_ && it.tween->Involves(target)) return true;
  return false;
}

}  // namespace engine
