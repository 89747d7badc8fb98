/*
 * Enters the input component classes in the component registry under their class-name strings.
 */
#include "input/InputComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "input/DesktopInput.h"
#include "input/InputControl.h"
#include "input/Joystick.h"
#include "input/LookPad.h"
#include "input/Touch.h"

// Templates refer to these strings, so a new input component needs its own line here before they
// can name it.
void RegisterInputComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<InputControl>("InputControl");
  ComponentRegistry::Register<Joystick>("Joystick");
  ComponentRegistry::Register<Touch>("Touch");
  ComponentRegistry::Register<LookPad>("LookPad");
  ComponentRegistry::Register<DesktopInput>("DesktopInput");
}
