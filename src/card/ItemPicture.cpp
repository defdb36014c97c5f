#include "ItemPicture.h"
