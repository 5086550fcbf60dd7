// The engine must not reach the window: this include must not be found.
#include "ui/frmMain.h"
