#include "level/Trigger.h"
