// Registers the table obstacles' component types so templates can name them.
#include "table/objects/TableObjectComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "table/objects/Brick.h"
#include "table/objects/BrickGlass.h"
#include "table/objects/Bridge.h"
#include "table/objects/BumperCircle.h"
#include "table/objects/ButtonCircle.h"
#include "table/objects/Clock.h"
#include "table/objects/DetectionCollider.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/Lazer.h"
#include "table/objects/LazerAuto.h"
#include "table/objects/LazerDetection.h"
#include "table/objects/Sloper.h"
#include "table/objects/SloperActionPartCollider.h"
#include "table/objects/SloppersZone.h"
#include "table/objects/SteamTimer.h"
#include "table/objects/SteamTimerNumbers.h"

// Ties each C++ type to the text by which templates name it. The type and the string are given
// separately, so renaming a class does not rename it for templates, while changing a string breaks
// the templates that use it. A template can name one of these types only after this has run.
void RegisterTableObjectComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BumperCircle>("BumperCircle");
  ComponentRegistry::Register<ButtonCircle>("ButtonCircle");
  ComponentRegistry::Register<Sloper>("Sloper");
  ComponentRegistry::Register<SloppersZone>("SloppersZone");
  // The slope parts are registered one by one because the zone refers to its slopes, and a slope
  // to this collider, by component reference.
  ComponentRegistry::Register<SloperActionPartCollider>("SloperActionPartCollider");
  ComponentRegistry::Register<DetectionCollider>("DetectionCollider");
  ComponentRegistry::Register<Brick>("Brick");
  ComponentRegistry::Register<BrickGlass>("BrickGlass");
  ComponentRegistry::Register<Bridge>("Bridge");
  ComponentRegistry::Register<DetectionZone>("DetectionZone");
  ComponentRegistry::Register<Lazer>("Lazer");
  ComponentRegistry::Register<LazerAuto>("LazerAuto");
  ComponentRegistry::Register<LazerDetection>("LazerDetection");
  ComponentRegistry::Register<Clock>("Clock");
  ComponentRegistry::Register<SteamTimer>("SteamTimer");
  // A timer refers to two of these, one for units and one for tens.
  ComponentRegistry::Register<SteamTimerNumbers>("SteamTimerNumbers");
}
