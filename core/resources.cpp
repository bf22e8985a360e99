// The run's loaded resources, filled by startup.
#include "core/resources.h"

Resources res;
