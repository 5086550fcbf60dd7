// The log must not reach the engine above it: this include must not be found.
#include "dice/Dice.h"
