// The engine reaches its own headers and the log's, the layer below it.
#include "dice/Dice.h"
#include "rolllog/RollLog.h"
