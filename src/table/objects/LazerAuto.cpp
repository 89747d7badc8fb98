/*
 * Cycles the Lazer on the same node: wait, retract, wait, extend, over and over.
 */
#include "table/objects/LazerAuto.h"

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "table/objects/Lazer.h"

void LazerAuto::Start() {
  lazer = node()->GetComponent<Lazer>();
  engine::KillAndReset(seqAuto);
  seqAuto = engine::NewSequence();
  seqAuto->SetTarget(this);
  engine::Ref<LazerAuto> self(this);
  // The callbacks hold a Ref to this object, and the loop ends itself when the laser is gone.
  // After OffLazer the cycle runs on, but both calls return without effect.
  auto step = [self](void (Lazer::*action)()) {
    LazerAuto* me = self.Get();
    if (!me) return;
    if (Lazer* l = me->lazer.Get()) {
      (l->*action)();
    } else if (me->seqAuto) {
      me->seqAuto->Kill();
    }
  };
  seqAuto->AppendInterval(kOutSeconds);
  seqAuto->AppendCallback([step] { step(&Lazer::EndAnimation); });
  seqAuto->AppendInterval(kInSeconds);
  seqAuto->AppendCallback([step] { step(&Lazer::StartAnimation); });
  seqAuto->SetLoops(-1, engine::LoopType::Restart);
}

void LazerAuto::OnDestroy() { engine::KillAndReset(seqAuto); }
