#include "CreationText.h"
