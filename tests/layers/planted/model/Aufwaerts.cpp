// Planted for the layer check's own test: a model file that reaches up into the main window. The check
// must name it; this file is never compiled.
#include "model/Tdmtn.h"
#include "ui/TeilnehmerForm.h"
