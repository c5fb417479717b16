#include "level/Gate.h"
