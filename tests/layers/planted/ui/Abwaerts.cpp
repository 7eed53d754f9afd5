// Planted for the layer check's own test: an include downwards, which the check must accept.
#include "model/Tdmtn.h"
#include "ui/TeilnehmerForm.h"
