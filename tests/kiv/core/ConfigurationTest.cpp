#include "kiv/Prelude.h"
