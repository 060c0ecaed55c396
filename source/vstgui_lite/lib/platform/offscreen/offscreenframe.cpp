#include "offscreenframe.h"
