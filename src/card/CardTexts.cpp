#include "CardTexts.h"
